#pragma once
// Content files as people read and diff them: one top-level field per line, and arrays of records with one
// record per line.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

std::string ContentText(const nlohmann::ordered_json& root);

// The text and a line end written to `path` (its folders made first); false, said on stderr, when it cannot be.
bool WriteText(const std::filesystem::path& path, const std::string& text);
