#pragma once
#include <string>
#include <string_view>
#include <vector>

// Where a level takes place: its sky, backdrop, decoration, ground tiles and
// music. Every map is drawn with the meadow's files; a level asset that names
// another setting gets that setting's version of each picture under
// Art/Background/, Art/Decor/ and Art/Tiles/, found at
// Art/Settings/<name>/<folder>/<file> (the same tile layout, so collisions
// are untouched), and its own music. A picture the setting does not redraw
// is used as it is.
class LevelSetting {
  public:
    std::string_view name;
    std::string_view music;  // the music clip's resource path

    // The picture this setting draws for resource (a resource path without
    // extension, "Art/Background/sky").
    std::string Picture(const std::string& resource) const;
    bool IsDefault() const { return this == &Default(); }

    static const LevelSetting& Default();
    // Null for a name that is no setting.
    static const LevelSetting* Find(std::string_view name);
    static const std::vector<LevelSetting>& All();
    // "meadow, dusk, snow", for messages.
    static std::string Names();
};
