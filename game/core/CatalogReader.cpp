/*
 * Turns parsed JSON into checked values for the catalog loaders and makes each refusal name its
 * place. A node pairs a pointer to a JSON value with the file and the path walked to reach it;
 * Field and Elements lengthen that path, and the typed getters look a field up through Find, check
 * it and throw through Fail or AsInt. Nodes don't own the JSON, so the document from
 * ReadCatalogFile has to outlive the nodes made from it. IdSet adds the uniqueness check between
 * records.
 */
#include "game/core/CatalogReader.h"

#include "engine/base/JsonReader.h"
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace lf {

// The top node has an empty path, so its fields get no leading dot: "Castles" there,
// "Castles[2].Cost" inside a list element.
std::string CatalogNode::FieldPath(std::string_view field) const {
    if (_path.empty()) return std::string(field);
    return _path + "." + std::string(field);
}

void CatalogNode::Fail(std::string_view what) const {
    throw CatalogError(_file + ": " + (_path.empty() ? std::string("(top)") : _path) + ": " + std::string(what));
}

void CatalogNode::Fail(std::string_view field, std::string_view what) const {
    throw CatalogError(_file + ": " + FieldPath(field) + ": " + std::string(what));
}

// Null means the field is absent. A field written as JSON null is present, so Has is true for it
// and the getters with a fallback refuse it as the wrong type instead of using the fallback.
const nlohmann::json* CatalogNode::Find(std::string_view field) const {
    if (!_value->is_object()) Fail("expected an object");
    auto it = _value->find(std::string(field));
    return it == _value->end() ? nullptr : &*it;
}

bool CatalogNode::Has(std::string_view field) const { return Find(field) != nullptr; }

CatalogNode CatalogNode::Field(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "missing");
    return CatalogNode(*v, _file, FieldPath(field));
}

std::vector<CatalogNode> CatalogNode::Elements() const {
    if (!_value->is_array()) Fail("expected a list");
    std::vector<CatalogNode> out;
    out.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i)
        out.emplace_back((*_value)[i], _file, _path + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<CatalogNode> CatalogNode::List(std::string_view field) const { return Field(field).Elements(); }

int32_t CatalogNode::AsInt(const nlohmann::json& v, const std::string& path) const {
    auto fail = [&](const char* what) { throw CatalogError(_file + ": " + path + ": " + what); };
    if (v.is_number_integer()) {
        // The parser stores a literal without a minus sign as unsigned. It is compared as uint64_t
        // because reading it as signed first could wrap: 18446744073709551615 would become -1 and
        // pass the range check.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                fail("out of the 32-bit integer range");
        } else {
            int64_t i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
                fail("out of the 32-bit integer range");
        }
        return static_cast<int32_t>(v.get<int64_t>());
    }
    // Numbers with a fraction or exponent end here too: 3.0 is stored as floating point and isn't
    // taken as an integer.
    throw CatalogError(_file + ": " + path + ": expected an integer");
}

int32_t CatalogNode::Int(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "missing");
    return AsInt(*v, FieldPath(field));
}

int32_t CatalogNode::Int(std::string_view field, int32_t fallback) const {
    return Has(field) ? Int(field) : fallback;
}

std::vector<int32_t> CatalogNode::IntList(std::string_view field) const {
    std::vector<int32_t> out;
    for (auto& e : List(field)) out.push_back(AsInt(e.json(), e.path()));
    return out;
}

std::vector<int32_t> CatalogNode::IntList(std::string_view field, std::vector<int32_t> fallback) const {
    return Has(field) ? IntList(field) : std::move(fallback);
}

bool CatalogNode::Bool(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "missing");
    if (!v->is_boolean()) Fail(field, "expected true or false");
    return v->get<bool>();
}

bool CatalogNode::Bool(std::string_view field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }

float CatalogNode::Float(std::string_view field, float fallback) const {
    const nlohmann::json* v = Find(field);
    if (!v) return fallback;
    if (!v->is_number()) Fail(field, "expected a number");
    double d = v->get<double>();
    // Checked as a double before the cast, since converting a double beyond the float range is
    // undefined in C++.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(field, "number out of range");
    return static_cast<float>(d);
}

std::string CatalogNode::Text(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "missing");
    if (!v->is_string()) Fail(field, "expected text");
    return v->get<std::string>();
}

std::string CatalogNode::Text(std::string_view field, std::string fallback) const {
    return Has(field) ? Text(field) : std::move(fallback);
}

Vec3 CatalogNode::Vector3(std::string_view field, Vec3 fallback) const {
    const nlohmann::json* v = Find(field);
    if (!v) return fallback;
    auto number = [&](const nlohmann::json& n, const char* axis) {
        if (!n.is_number()) Fail(field, std::string("expected a number for ") + axis);
        return static_cast<float>(n.get<double>());
    };
    if (v->is_array()) {
        if (v->size() != 3) Fail(field, "expected three numbers [x, y, z]");
        return {number((*v)[0], "x"), number((*v)[1], "y"), number((*v)[2], "z")};
    }
    // Axes left out keep the fallback's value: {"y":2} over a fallback of (1, 1, 1) gives (1, 2,
    // 1). The array form has to give all three.
    if (v->is_object()) {
        Vec3 out = fallback;
        if (v->contains("x")) out.x = number((*v)["x"], "x");
        if (v->contains("y")) out.y = number((*v)["y"], "y");
        if (v->contains("z")) out.z = number((*v)["z"], "z");
        return out;
    }
    Fail(field, "expected [x, y, z]");
}

int32_t CatalogNode::Enum(std::string_view field, std::span<const std::string_view> names) const {
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "missing");
    // Names are matched exactly, case included, and the index of the match is the value, so the
    // order of `names` has to follow the enumeration.
    if (v->is_string()) {
        std::string text = v->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) return static_cast<int32_t>(i);
        std::string known;
        // With 18 names the message shows the first 12 and then "...".
        for (size_t i = 0; i < names.size() && i < 12; ++i) known += (i ? ", " : "") + std::string(names[i]);
        if (names.size() > 12) known += ", ...";
        Fail(field, "unknown value \"" + text + "\" (known: " + known + ")");
    }
    int32_t i = AsInt(*v, FieldPath(field));
    if (i < 0 || static_cast<size_t>(i) >= names.size())
        Fail(field, "value " + std::to_string(i) + " is out of range 0.." + std::to_string(names.size() - 1));
    return i;
}

int32_t CatalogNode::Enum(std::string_view field, std::span<const std::string_view> names, int32_t fallback) const {
    return Has(field) ? Enum(field, names) : fallback;
}

nlohmann::json ReadCatalogFile(const std::string& path) {
    std::string error;
    auto doc = ReadJsonFile(path, error);
    if (!doc) throw CatalogError(error);
    return std::move(doc->root);
}

// insert reports false when the id is already there, so the second record with an id is the one
// blamed. Records are compared only with those added to the same set.
void IdSet::Add(const CatalogNode& record, std::string_view field, const std::string& id) {
    if (id.empty()) record.Fail(field, "must not be empty");
    if (!_ids.insert(id).second) record.Fail(field, "duplicate id \"" + id + "\"");
}

}  // namespace lf
