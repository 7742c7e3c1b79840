// WindowFrameTarget: a multisampled framebuffer object and its resolve by blit.
#include "render/window_frame_target.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "render/gl.hpp"

namespace driftwood::render {

// Draws each frame either into a multisampled framebuffer, which is then blitted into the window,
// or straight into the window when multisampling is off, not yet started or impossible. The
// constructor settles the sample count, Begin picks the target for one frame and calls Make when
// the size has changed, and Resolve copies out what Begin bound. One failed Make turns
// multisampling off for good. _size holds the size of the live buffers, and _bound tells Resolve
// and samples() whether the last Begin used them.
WindowFrameTarget::WindowFrameTarget(int samples, bool alpha) : _alpha(alpha) {
    GLint most = 0;
    if (samples > 0) glGetIntegerv(GL_MAX_SAMPLES, &most);
    _wanted = std::min(samples, static_cast<int>(most));
    if (_wanted < 2) _wanted = 0;  // one sample is no smoothing, only a copy more
#ifndef __EMSCRIPTEN__             // on by default in a core context; ES has no switch
    if (_wanted > 0) glEnable(GL_MULTISAMPLE);
#endif
}

WindowFrameTarget::~WindowFrameTarget() {
    Release();
}

// Deletes only what exists and zeroes the names, so it may run repeatedly and on a half-made
// target. The zeroed size makes a later Begin build new buffers instead of binding deleted ones.
void WindowFrameTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _colour = _depth = 0;
    _size = glm::ivec2(0);
}

bool WindowFrameTarget::Make(glm::ivec2 size) {
    Release();
    // Empties the error queue first; otherwise an error left by an earlier call would be taken for
    // a failure of this set-up.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _wanted, _alpha ? GL_RGBA8 : GL_RGB8, size.x, size.y);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _wanted, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // Both are asked: storage that cannot be allocated raises an error, while attachments that do
    // not fit together show in the status.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        platform::Log::Info(
            "no multisampling: the {}-sample framebuffer cannot be made (status {:#x}, error {:#x})", _wanted,
            status, error);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    _size = size;
    return true;
}

void WindowFrameTarget::LowerSamples(int samples) {
    if (samples >= _wanted) return;
    _wanted = samples < 2 ? 0 : samples;
    if (_wanted == 0) _multisampling = false;
    // Made again at the next Begin; the old samples' memory goes back to the driver now.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    _bound = false;
}

void WindowFrameTarget::Begin(glm::ivec2 size) {
    _bound = false;
    if (_multisampling && size.x > 0 && size.y > 0) {
        if (size == _size || Make(size)) {
            glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
            _bound = true;
            return;
        }
        _multisampling = false;  // the window it is, from now on
        _wanted = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WindowFrameTarget::Resolve() {
    if (!_bound) return;
    // Blits obey the scissor, whatever the UI left of it.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are the same because a multisampled blit may not scale.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace driftwood::render
