#pragma once
// The preference store's bytes in the browser's localStorage, under one key. localStorage replaces a value in
// one step, so a save is all-or-nothing without the file dance of FileStorage. Its values are text: the blob
// must be UTF-8 (the store writes JSON) and is kept as the characters it spells, readable in the browser's
// tools. Failures the browser reports (storage switched off, quota full) come back as errors, never throws.

#ifdef __EMSCRIPTEN__

#include <string>

#include "engine/core/Storage.h"

class WebStorage final : public Storage {
public:
    explicit WebStorage(std::string key = "lotescape.prefs");

    const std::string& key() const { return key_; }

    std::string Describe() const override { return "localStorage[\"" + key_ + "\"]"; }
    StorageRead Load() override;
    bool Save(std::string_view bytes, std::string& error) override;
    // Moves the value to "<key>.corrupt" (or ".corrupt.1", ".corrupt.2", ... when earlier copies exist).
    bool SetAside(std::string& where, std::string& error) override;

private:
    std::string key_;
};

#endif
