// CrewController: binding its record, handing goods to stations, and raft presence by the
// "RaftSpace" volume as the character's own body sees it.
#include "characters/crew_controller.hpp"

#include <gtest/gtest.h>

#include "character_test_support.hpp"
#include "core/crew_data.hpp"
#include "core/item_types.hpp"
#include "platform/physics/box_collider.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::characters::testing {
namespace {

using platform::GameObject;

// These tests fill a CrewData record, bind it to a character with Init, and then check what the
// character reads from or changes in that same record; the last one moves the body through trigger
// volumes instead. This helper makes one bag entry as a shared pointer, so a test can keep a copy
// and later recognise the exact entry by identity. The values are positional and must follow the
// field order of StackItemData.
std::shared_ptr<core::StackItemData> Landed(const char* type) {
    return std::make_shared<core::StackItemData>(core::StackItemData{type, true, false});
}

class CrewControllerTest : public CharacterFixture {
  protected:
    // A bot-like character: body, carrier with a bag on a child, and an input.
    CrewController& MakeCrew(glm::vec3 at = {0, 0, 0}) {
        GameObject& o = engine().CreateObject("Crew");
        o.tag = "Player";
        o.transform().SetPosition(at);
        o.AddComponent<platform::Rigidbody>();
        o.AddComponent<platform::SphereCollider>(0.3f);
        // Init finds the input on the character's own object, so it has to be added before Init is
        // called.
        o.AddComponent<FixedInput>();
        GameObject& bagObject = engine().CreateObject("Bag", &o.transform());
        auto& crew = o.AddComponent<CrewController>();
        crew.bagStack = &bagObject.AddComponent<stacks::StackController>();
        return crew;
    }
    core::CrewData record;
};

TEST_F(CrewControllerTest, InitBindsTheRecordAndItsBag) {
    // The bag's contents go into the record before Init, which is when the character's stack takes
    // them over.
    record.bagStackData.itemData = {Landed(core::ItemTypes::Wood), Landed(core::ItemTypes::Fish)};
    CrewController& crew = MakeCrew();
    crew.Init(record, false);
    EXPECT_EQ(crew.data, &record);
    EXPECT_EQ(record.view.Get(), &crew);
    EXPECT_FALSE(crew.IsOwner());
    EXPECT_EQ(crew.Input(), crew.GetComponent<FixedInput>());
    EXPECT_EQ(crew.bagStack->LandedCount(), 2);
    // Comparing addresses shows that the stack works on the record's own data, so later changes to
    // the bag land in the record and not in a copy.
    EXPECT_EQ(&crew.bagStack->Data(), &record.bagStackData);
}

TEST_F(CrewControllerTest, TakeItemTakesTheLastLandedOfThatType) {
    auto secondWood = Landed(core::ItemTypes::Wood);
    // The search runs from the end: it passes the fish at index 3 and takes the wood at index 2,
    // leaving the first wood and both fish.
    record.bagStackData.itemData = {Landed(core::ItemTypes::Wood), Landed(core::ItemTypes::Fish), secondWood,
                                    Landed(core::ItemTypes::Fish)};
    CrewController& crew = MakeCrew();
    crew.Init(record, false);

    stacks::StackItem* taken = crew.TakeItem(core::ItemTypes::Wood);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->data, secondWood);
    EXPECT_EQ(record.bagStackData.itemData.size(), 3u);
    // A type that is not in the bag gives null and removes nothing.
    EXPECT_EQ(crew.TakeItem(core::ItemTypes::Metal), nullptr);
    EXPECT_EQ(record.bagStackData.itemData.size(), 3u);
}

TEST_F(CrewControllerTest, RaftPresenceFollowsTheBodyNotItsCarriedColliders) {
    GameObject& raft = engine().CreateObject("RaftSpace");
    raft.tag = CrewController::kRaftSpaceTag;
    // The box is 10 wide around the origin, so the raft spans x from -5 to 5. At -7.5 the body is
    // outside while the carried sphere, 3 ahead at -4.5, is inside; at 3 the sphere is at 6 and
    // has left.
    raft.AddComponent<platform::BoxCollider>(glm::vec3(10.0f, 1.0f, 10.0f), true);
    GameObject& elsewhere = engine().CreateObject("Harbour");
    elsewhere.tag = "Untagged";
    elsewhere.transform().SetPosition({-30, 0, 0});
    elsewhere.AddComponent<platform::BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f), true);

    CrewController& crew = MakeCrew({-30, 0, 0});
    // Something carried on the body that sticks out three metres ahead.
    GameObject& carried = engine().CreateObject("Carried", &crew.transform());
    carried.tag = "Item";
    carried.transform().SetLocalPosition({3, 0, 0});
    carried.AddComponent<platform::SphereCollider>(0.2f, true);
    crew.Init(record, false);

    struct Step {
        float x;
        bool onRaft;
        const char* what;
    };
    // The order matters, since each row starts from where the last one ended. The final row checks
    // that presence returns after a full exit.
    const Step steps[] = {
        {-30.0f, false, "inside an untagged volume"},
        {-7.5f, false, "only the carried collider is over the raft"},
        {-4.0f, true, "the body stepped aboard"},
        {3.0f, true, "the carried collider left, the body did not"},
        {20.0f, false, "the body left"},
        {3.0f, true, "back aboard"},
    };
    for (const Step& s : steps) {
        crew.transform().SetPosition({s.x, 0, 0});
        // The position is set directly, so physics has to step before the volumes can report an
        // entry or exit.
        RunFixedSteps(2);
        EXPECT_EQ(crew.IsOnRaft(), s.onRaft) << s.what;
    }
}

}  // namespace
}  // namespace driftwood::characters::testing
