// Entry point: everything lives in the app library so tests can drive it too.
#include "app/app.hpp"
#ifdef __EMSCRIPTEN__
#include "app/browser_host.hpp"
#endif

int main(int argc, char** argv) {
    const int code = driftwood::app::Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // A run that ends before its first frame (a refused option, a save it cannot open) would
    // otherwise leave the page blank.
    if (code != 0) driftwood::app::TellPageExited(code);
#endif
    return code;
}
