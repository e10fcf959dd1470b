#pragma once
// The level editor on the desktop (`lotescape --editor [level.json]`): the lot from above with its grid, the
// environment the game lays around it, the palette, the panels and the LevelEditor with its two parents.
// Saves go to a folder of level files (by default <user data folder>/levels). "试玩" plays the level as it
// stands in the game scene; its "返回编辑器" button comes back to the editor with the level unchanged.

#include <string>

struct EditorOptions {
    std::string levelFile;     // opened at start; empty: a new lot
    std::string dataFolder;    // content; empty: GameContent::DefaultFolder()
    std::string levelsFolder;  // where saves go; empty: the user's data folder
    bool showOrder = false;    // number the cars by the exit order from the start
};

class EditorScene {
public:
    static constexpr const char* kName = "LevelEditor";
    static constexpr const char* kPlayName = "LevelEditorPlay";

    // Loads the content, registers the editor's scenes and builds the editor into the active scene now.
    // False (logged) when the content or the level folder cannot be used.
    static bool Build(const EditorOptions& options = {});
};

// The editor for a picture: a shipped level opened, its cars numbered by their exit order.
bool OpenEditorForPicture();
