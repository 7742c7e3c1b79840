// CheckContent: reads every designer value the game will ever read, once, at start-up, so that a
// missing file, a value of the wrong type or out of its range is found before play rather than when
// the building that reads it is first built. The app refuses to start on any error it records.
//
// A new settings reader belongs in CheckContent too: one line in content_check.cpp; a value no reader
// checks whole (its range, its type, that it is there), one row of content_schema.cpp. Every number
// of every file is held within a bound no designer value comes near, and files nesting too deep are
// refused when they load.
#pragma once

namespace driftwood::platform {
class Content;
}

namespace driftwood::scenes {

// True when nothing was wrong (content.Errors() holds what was).
bool CheckContent(platform::Content& content);

}  // namespace driftwood::scenes
