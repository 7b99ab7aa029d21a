#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.h"

namespace lf {

// The JSON array wrapper of catalog snapshots: {"items":[ ... ]}, each element
// an object of its public fields in declaration order. An element type provides
// to_json/from_json over nlohmann::ordered_json (which keeps that order).
struct JsonHelper {
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        nlohmann::ordered_json wrapper;
        wrapper["items"] = nlohmann::ordered_json::array();
        for (const T& item : array) wrapper["items"].push_back(item);
        return wrapper.dump();
    }

    // The `items` array of such a text; nullopt (with `error` naming the fault)
    // when the text is not of that form.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json, std::string* error = nullptr) {
        try {
            // Bounded first (a store value is outside input like any file), then
            // read again in field order.
            std::string parseError;
            auto bounded = ParseJson(json, "the stored value", parseError);
            if (!bounded) {
                if (error) *error = parseError;
                return std::nullopt;
            }
            auto j = nlohmann::ordered_json::parse(json);
            if (!j.is_object() || !j.contains("items") || !j["items"].is_array()) {
                if (error) *error = "expected an object with an array field \"items\"";
                return std::nullopt;
            }
            std::vector<T> out;
            out.reserve(j["items"].size());
            for (const auto& e : j["items"]) out.push_back(e.template get<T>());
            return out;
        } catch (const nlohmann::json::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

    // "{\"items\":" + value + "}": a bare JSON array in the wrapped form.
    static std::string FixJson(std::string_view value);
    // Removes every "{\"items\":" and then the last character.
    static std::string RemoveItems(std::string_view value);
    // Removes the first and the last character.
    static std::string RemoveArray(std::string_view value);
};

}  // namespace lf
