// ParticleSystem: bursts, steady emission, loops, lifetimes, stop and clean-up, motion over a
// particle's life, and its own random numbers.
#include "platform/effects/particle_system.hpp"

#include <gtest/gtest.h>

#include "platform/services/random.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::platform {
namespace {

using testing::EngineFixture;

class ParticleSystemTest : public EngineFixture {
  protected:
    // Added with play-on-awake off so each test says when it plays.
    ParticleSystem& Make(const char* name = "Effect") {
        GameObject& o = engine().CreateObject(name);
        // An off-origin place shows that particles start at the object, as the burst test checks
        // against (1, 2, 3). The fixed seed below makes runs repeat, and gives two systems made
        // here the same random sequence, which the last test relies on.
        o.transform().SetPosition({1, 2, 3});
        object = &o;
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.seed = 7;
        return ps;
    }
    GameObject* object = nullptr;
};

TEST_F(ParticleSystemTest, BurstComesOutOnPlayAndDiesAfterItsLifetime) {
    auto& ps = Make();
    ps.AddBurst(0.0f, 12);
    ps.duration = 0.2f;
    ps.startLifetime = 0.5f;
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 0u);

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 12u);
    for (const Particle& p : ps.particles()) EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    // Emission ended at 0.2 s but the particles live to 0.5 s, so at 0.45 s the system still
    // counts as playing; at 0.55 s all 12 are gone and it no longer does.
    RunFor(0.45);
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_TRUE(ps.isPlaying());
    RunFor(0.1);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateAndLaterBurstsFollowTheCycleClockAndLoopsRepeatThem) {
    auto& ps = Make();
    ps.startLifetime = 100.0f;
    ps.duration = 1.0f;
    ps.emissionRate = 30.0f;
    ps.AddBurst(0.5f, 5);
    ps.Play();
    RunFor(0.45);
    // 30 per second for 0.45 s gives 13.5, and the margin of 1 covers whole particles and frame
    // steps. At 0.55 s it is 16.5 plus the burst of 5; after the cycle ends at 1 s it stays at 30
    // + 5.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 13.5, 1.0);
    RunFor(0.1);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 16.5 + 5, 1.0);
    RunFor(1.0);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 35.0, 1.0);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its particles are still out";

    auto& loop = Make("Loop");
    loop.startLifetime = 100.0f;
    loop.duration = 0.5f;
    loop.looping = true;
    loop.AddBurst(0.0f, 4);
    loop.Play();
    loop.Play();   // already emitting: no second burst
    RunFor(1.05);  // cycles begin at 0, 0.5 and 1.0
    EXPECT_EQ(loop.particleCount(), 12u);
    EXPECT_TRUE(loop.isEmitting());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesFinishUnlessCleared) {
    auto& ps = Make();
    ps.looping = true;
    ps.emissionRate = 60.0f;
    ps.startLifetime = 0.5f;
    ps.Play();
    RunFor(0.3);
    const auto out = ps.particleCount();
    ASSERT_GT(out, 10u);
    ps.Stop();
    // Unlike a system that reaches its own end, a stopped one reads as not playing at once, even
    // with particles still out.
    EXPECT_FALSE(ps.isPlaying());
    RunFor(0.1);
    EXPECT_LE(ps.particleCount(), out);
    EXPECT_GT(ps.particleCount(), 0u);
    RunFor(0.5);
    EXPECT_EQ(ps.particleCount(), 0u);

    ps.Play();
    RunFor(0.2);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
    // Emit works on a stopped system and does not set it playing again.
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 3u);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, GravityFadeAndSizeOverLifeAndNoMotionWithoutGameTime) {
    auto& ps = Make();
    ps.startSpeed = 0.0f;
    ps.startLifetime = 1.0f;
    ps.startSize = 0.2f;
    ps.gravity = 10.0f;
    ps.endSize = 0.5f;
    ps.endAlpha = 0.0f;
    ps.startColor = ps.startColorAlt = {1, 0.5f, 0, 0.8f};
    ps.Emit(1);
    RunFor(0.5);
    ASSERT_EQ(ps.particleCount(), 1u);
    const Particle p = ps.particles()[0];
    // Free fall for 0.5 s: 2 - 0.5 * 10 * 0.25 = 0.75, with slack for stepping by frames. endSize
    // is a factor on the start size: halfway it is 0.75, so 0.2 becomes 0.15. Alpha likewise
    // halves from 0.8 to 0.4.
    EXPECT_NEAR(p.position.y, 2.0f - 0.5f * 10.0f * 0.25f, 0.1f);
    EXPECT_FLOAT_EQ(p.position.x, 1.0f);
    EXPECT_NEAR(p.size, 0.15f, 0.005f);
    EXPECT_NEAR(p.color.a, 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(p.color.r, 1.0f);

    engine().SetTimeScale(0.0);
    RunFrames(60);
    EXPECT_EQ(ps.particles()[0].position, p.position);
    EXPECT_EQ(ps.particles()[0].age, p.age);
}

TEST_F(ParticleSystemTest, PlaysOnActivationAndDestroysItsObjectWhenDone) {
    GameObject& o = engine().CreateObject("Death effect");
    // Inactive before the component is added, so the fields can be set before it plays;
    // playOnAwake keeps its default here.
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.AddBurst(0.0f, 6);
    ps.duration = 0.1f;
    ps.startLifetime = 0.3f;
    ps.destroyWhenDone = true;
    Ref<GameObject> ref(&o);
    RunFrames(5);
    EXPECT_EQ(ps.particleCount(), 0u);

    o.SetActive(true);
    o.transform().SetPosition({0, 4, 0});  // placed after activation, before it shows
    RunFrames(1);
    ASSERT_EQ(ps.particleCount(), 6u);
    EXPECT_EQ(ps.particles()[0].position, glm::vec3(0, 4, 0));
    // About 0.27 s after activation the particles, which live 0.3 s, still hold the object; at
    // about 0.37 s they are gone and it is destroyed.
    RunFor(0.25);
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleSystemTest, SpreadsWithinItsConeAndDrawsOnceFromTheGameRandom) {
    auto& a = Make("A");
    a.seed = 0;  // from the engine
    a.spreadDegrees = 30.0f;
    a.startSpeed = {1.0f, 3.0f};
    a.Emit(200);
    for (const Particle& p : a.particles()) {
        const float speed = glm::length(p.velocity);
        ASSERT_GE(speed, 1.0f - 1e-4f);
        ASSERT_LE(speed, 3.0f + 1e-4f);
        // y / speed is the cosine of the angle from straight up, so within 30 degrees it is at
        // least about 0.866.
        ASSERT_GE(p.velocity.y / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
    // Fixture seed 12345: the effect took exactly one number from the game's sequence.
    Random expected(12345);
    expected.Next();
    EXPECT_EQ(engine().random().Next(), expected.Next());

    auto& b = Make("B");
    auto& c = Make("C");
    b.spreadDegrees = c.spreadDegrees = 180.0f;
    b.Emit(20);
    c.Emit(20);
    // Both keep seed 7, so they match particle by particle though b emitted first.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(b.particles()[i].velocity, c.particles()[i].velocity);
}

}  // namespace
}  // namespace driftwood::platform
