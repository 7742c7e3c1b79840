// driftwood_bare_window: the floor the game's window memory is measured against. An SDL2
// window with an OpenGL 3.3 core context that only clears and swaps, then prints its resident
// memory. Run it and the game under the same display and driver with the same frame count:
//   xvfb-run -a -s "-screen 0 540x960x24" build/driftwood_bare_window --frames 600
// Options: --frames N (600), --size WxH (540x960), --samples N (0: the window's own samples; the
// game asks for none), --alpha 0|8 (8, as the game asks), --draw 0|1 (0; 1 also draws one shaded
// triangle a frame, which is what a software driver's shader compiler costs before the game draws
// anything), --fbo N (0; N > 0 draws into an N-sample framebuffer object of our own and resolves it
// into the window each frame, as the game does with 4), --fbo-after 0|1 (0; 1 makes that
// framebuffer only after the first frame is shown, as the game does).
// The game's own figure: run it with -v; it logs its first presented frame with the stages before.
#include <epoxy/gl.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace {

// VmRSS and VmHWM of this process, in kB (zero where /proc is not there).
struct Resident {
    long rss = 0, hwm = 0;
};

// One triangle with a colour per corner: the least a first shader makes the driver compile.
GLuint MakeTriangle() {
    const char* vertex =
        "#version 330 core\n"
        "const vec2 p[3] = vec2[3](vec2(-0.8, -0.8), vec2(0.8, -0.8), vec2(0.0, 0.8));\n"
        "out vec3 colour;\n"
        "void main() { colour = vec3(gl_VertexID == 0, gl_VertexID == 1, gl_VertexID == 2);\n"
        "  gl_Position = vec4(p[gl_VertexID], 0.0, 1.0); }\n";
    const char* fragment =
        "#version 330 core\n"
        "in vec3 colour; out vec4 result;\n"
        "void main() { result = vec4(colour, 1.0); }\n";
    GLuint program = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

Resident ReadResident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) r.rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) r.hwm = std::atol(line.c_str() + 6);
    }
    return r;
}

}  // namespace

// An N-sample colour and depth target of the window's size, to draw into and resolve from.
struct Target {
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

Target MakeTarget(int width, int height, int samples) {
    Target t;
    glGenRenderbuffers(1, &t.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "the %d-sample framebuffer is not complete\n", samples);
        std::exit(1);
    }
    return t;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    int frames = 600, width = 540, height = 960, samples = 0, alpha = 8, draw = 0, fbo = 0, fboAfter = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::atoi(value);
        else if (std::strcmp(argv[i], "--samples") == 0)
            samples = std::atoi(value);
        else if (std::strcmp(argv[i], "--alpha") == 0)
            alpha = std::atoi(value);
        else if (std::strcmp(argv[i], "--draw") == 0)
            draw = std::atoi(value);
        else if (std::strcmp(argv[i], "--fbo") == 0)
            fbo = std::atoi(value);
        else if (std::strcmp(argv[i], "--fbo-after") == 0)
            fboAfter = std::atoi(value);
        else if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(value, "%dx%d", &width, &height);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alpha);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    const double initMs = Since(start);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    const double windowMs = Since(start);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const double contextMs = Since(start);
    if (!context) {
        std::fprintf(stderr, "no GL 3.3 core window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    GLuint program = 0, vertexArray = 0;
    if (draw) {
        program = MakeTriangle();
        if (!program) {
            std::fprintf(stderr, "the triangle's shaders did not build\n");
            return 1;
        }
        glGenVertexArrays(1, &vertexArray);
    }
    Target target;
    if (fbo > 0 && !fboAfter) target = MakeTarget(width, height, fbo);
    const double targetMs = Since(start);
    double firstSwapMs = 0.0, firstDrawMs = 0.0, secondSwapMs = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        if (fbo > 0 && !target.framebuffer && frame == 1) target = MakeTarget(width, height, fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glClearColor(0.2f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (program) {
            glUseProgram(program);
            glBindVertexArray(vertexArray);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        if (target.framebuffer) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (frame == 0) {
            glFinish();
            firstDrawMs = Since(start);
        }
        SDL_GL_SwapWindow(window);
        if (frame == 0) firstSwapMs = Since(start);
        if (frame == 1) secondSwapMs = Since(start);
    }
    const Resident r = ReadResident();
    std::printf(
        "bare window %dx%d, %d samples, %d-sample target%s%s, %s: %d frames, first swap %.1f ms "
        "(SDL %.1f, window %.1f, context %.1f, target %.1f, first draw %.1f, swap %.1f), second swap %.1f "
        "ms, "
        "VmRSS %ld kB, VmHWM %ld kB\n",
        width, height, samples, fbo, fbo && fboAfter ? " after the first frame" : "",
        program ? ", a triangle" : "", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frames,
        firstSwapMs, initMs, windowMs - initMs, contextMs - windowMs, targetMs - contextMs,
        firstDrawMs - targetMs, firstSwapMs - firstDrawMs, secondSwapMs, r.rss, r.hwm);
    if (target.framebuffer) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.colour);
        glDeleteRenderbuffers(1, &target.depth);
    }
    if (program) glDeleteProgram(program);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
