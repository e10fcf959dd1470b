#pragma once
// The level editor's screen panels, built on the game's canvas: the top bar (title, the solver's verdict,
// the message line and the current tool), the bottom bar (lot size and level number fields, save, rotate,
// delete, multi-select, undo, redo, exit order, generate, play) and the confirmation asked before a save
// replaces a file. Under them lies the board surface that takes the pointer on the lot.

class Button;
class GameObject;
class InputField;
class Text;

struct EditorPanel {
    Text* title = nullptr;
    Text* verdict = nullptr;
    Text* message = nullptr;
    Text* hint = nullptr;
    InputField* width = nullptr;
    InputField* height = nullptr;
    InputField* levelId = nullptr;
    Button* resize = nullptr;
    Button* save = nullptr;
    Button* rotate = nullptr;
    Button* remove = nullptr;
    Button* multiSelect = nullptr;
    Text* multiSelectCaption = nullptr;
    Button* undo = nullptr;
    Button* redo = nullptr;
    Button* order = nullptr;
    Text* orderCaption = nullptr;
    Button* generate = nullptr;
    Button* play = nullptr;
    GameObject* confirm = nullptr;
    Text* confirmText = nullptr;
    Button* confirmYes = nullptr;
    Button* confirmNo = nullptr;
    GameObject* surface = nullptr;

    static EditorPanel Build();
};
