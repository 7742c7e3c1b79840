// Resources: a template name belongs to one builder.
#include "platform/resources/resources.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/log/capturing_log_sink.hpp"

namespace driftwood::platform {
namespace {

// The two builders differ only in the name they write, so the name of a built object tells which
// of the two registrations was kept.
void RegisterTwice(Resources& resources) {
    resources.RegisterTemplate("Client", [](GameObject& root) { root.name = "first"; });
    resources.RegisterTemplate("Client", [](GameObject& root) { root.name = "second"; });
}

#ifdef NDEBUG

TEST(ResourcesTest, ASecondTemplateUnderATakenNameIsAnErrorAndTheFirstStays) {
    Engine engine;
    ScopedLogCapture log(false);
    RegisterTwice(engine.resources());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "template \"Client\" is registered twice"));
    GameObject* built = engine.Instantiate("Client", nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name, "first");
}

#else

TEST(ResourcesDeathTest, ASecondTemplateUnderATakenNameStops) {
    Engine engine;
    // The statement runs in a child process, which has to die with this text on its stderr; the
    // engine in this process never gets the two registrations.
    EXPECT_DEATH(RegisterTwice(engine.resources()), "template \"Client\" is registered twice");
}

#endif

}  // namespace
}  // namespace driftwood::platform
