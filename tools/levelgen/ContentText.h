#pragma once
// Content files as people read and diff them: one top-level field per line, and arrays of records with one
// record per line.

#include <nlohmann/json.hpp>
#include <string>

std::string ContentText(const nlohmann::ordered_json& root);
