// Entry point: everything lives in the app library so tests can drive it too.
#include "app/app.hpp"

int main(int argc, char** argv) {
    return driftwood::app::Main(argc, argv);
}
