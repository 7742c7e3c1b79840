// Item templates: every item type string builds a model with a StackItem of that type at its root.
#include "scenes/templates/item_templates.hpp"

#include <gtest/gtest.h>

#include "core/item_types.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "stacks/stack_test_support.hpp"

namespace driftwood::stacks {
namespace {

// Instantiates items by their type string and inspects the resulting object tree: the StackItem at
// the root, and the mesh renderers with their materials and shadows. The last test calls the model
// builder directly to see how it refuses a type it does not know.
class ItemTemplatesTest : public stack_testing::StackFixture {};

TEST_F(ItemTemplatesTest, EveryItemTypeHasAModelWithAStackItemAndOneShadow) {
    using core::ItemTypes;
    for (const char* type : {ItemTypes::Gold, ItemTypes::Wood, ItemTypes::Metal, ItemTypes::Fish,
                             ItemTypes::WeaponBox, ItemTypes::CrewHRItem, ItemTypes::Client}) {
        SCOPED_TRACE(type);
        platform::GameObject* object = engine().Instantiate(type, nullptr);
        ASSERT_NE(object, nullptr);
        StackItem* item = object->GetComponent<StackItem>();
        ASSERT_NE(item, nullptr);
        // The type string doubles as the template name, so a template that builds another type's
        // item shows up here.
        EXPECT_EQ(item->Type(), type);
        EXPECT_FALSE(item->data->received);
        const auto parts = object->GetComponentsInChildren<platform::MeshRenderer>();
        EXPECT_GE(parts.size(), 3u);
        int shadows = 0;
        for (const platform::MeshRenderer* part : parts) {
            ASSERT_NE(part->material, nullptr);
            // Counts casters over the whole model: a single part throws the shadow for all three
            // or more.
            shadows += part->castShadow ? 1 : 0;
        }
        EXPECT_EQ(shadows, 1);
    }
}

TEST_F(ItemTemplatesTest, ItemsOfOneTypeDoNotShareMaterials) {
    platform::GameObject* a = engine().Instantiate("Gold", nullptr);
    platform::GameObject* b = engine().Instantiate("Gold", nullptr);
    // Only the first renderer found in each item is compared, by the identity of its material and
    // not by its look.
    EXPECT_NE(a->GetComponentInChildren<platform::MeshRenderer>()->material,
              b->GetComponentInChildren<platform::MeshRenderer>()->material);
}

TEST_F(ItemTemplatesTest, UnknownTypeBuildsNothing) {
    platform::GameObject& root = engine().CreateObject("Root");
    // Refusal is a false result with the root left without children.
    EXPECT_FALSE(scenes::BuildItemModel(root, "Anchor"));
    EXPECT_EQ(root.transform().ChildCount(), 0u);
}

}  // namespace
}  // namespace driftwood::stacks
