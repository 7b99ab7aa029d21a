#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace lf {

// A catalog file that cannot be used. The message names the file and the
// field ("assets/catalogs/hero_skins.json: SkinDatas[3].Coin: expected an integer").
class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Read-only view of one JSON value of a catalog file that knows where it sits,
// so every complaint can say which file and which field. Readers throw
// CatalogError; the catalog loaders catch it at their boundary and report.
class CatalogNode {
public:
    CatalogNode(const nlohmann::json& value, std::string file, std::string path)
        : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

    const nlohmann::json& json() const { return *_value; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }

    bool Has(std::string_view field) const;
    CatalogNode Field(std::string_view field) const;
    std::vector<CatalogNode> List(std::string_view field) const;
    // Elements of this node, which must be an array.
    std::vector<CatalogNode> Elements() const;

    int32_t Int(std::string_view field) const;
    int32_t Int(std::string_view field, int32_t fallback) const;
    std::vector<int32_t> IntList(std::string_view field) const;
    std::vector<int32_t> IntList(std::string_view field, std::vector<int32_t> fallback) const;
    bool Bool(std::string_view field) const;
    bool Bool(std::string_view field, bool fallback) const;
    float Float(std::string_view field, float fallback) const;
    std::string Text(std::string_view field) const;
    std::string Text(std::string_view field, std::string fallback) const;
    // [x, y, z] or {"x":..,"y":..,"z":..}.
    Vec3 Vector3(std::string_view field, Vec3 fallback) const;

    // An enumeration written by value name ("Coin") or by number; `names[i]`
    // is the name of value i.
    int32_t Enum(std::string_view field, std::span<const std::string_view> names) const;
    int32_t Enum(std::string_view field, std::span<const std::string_view> names, int32_t fallback) const;

    // Throws a CatalogError about this node (or one of its fields).
    [[noreturn]] void Fail(std::string_view what) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const;

private:
    std::string FieldPath(std::string_view field) const;
    const nlohmann::json* Find(std::string_view field) const;
    int32_t AsInt(const nlohmann::json& v, const std::string& path) const;

    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
};

// Reads and parses a catalog file. Throws CatalogError naming the file (and
// the line, for a syntax error).
nlohmann::json ReadCatalogFile(const std::string& path);

// Ids of records must be unique inside a catalog (they are store keys).
class IdSet {
public:
    // Throws when `id` is empty or was seen before.
    void Add(const CatalogNode& record, std::string_view field, const std::string& id);

private:
    std::unordered_set<std::string> _ids;
};

}  // namespace lf
