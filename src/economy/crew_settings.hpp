// CrewSettings: the designer values of crew hiring and of the bot crew's bodies, read from
// content/crew.json. Without content (tests) the built-in values come back.
#pragma once

namespace driftwood::platform {
class Content;
}

namespace driftwood::economy {

struct CrewSettings {
    // Base seconds of one coin step at the hiring platform.
    float itemDeliveryDelay = 1.2f;
    // Bot bodies: as the player's (content/characters.json), a little slower.
    float movementSpeed = 1.5f;
    float rotateSpeed = 12.0f;
    float drag = 15.0f;
    float mass = 1.0f;
    float radius = 0.33f;

    static CrewSettings Read(platform::Content* content);
};

}  // namespace driftwood::economy
