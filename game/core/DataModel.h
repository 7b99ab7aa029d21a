#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lf {

// One text field: the element of the world snapshot array and of the milestone snapshot.
struct DataModel {
    std::string data;
};

inline void to_json(nlohmann::ordered_json& j, const DataModel& m) { j = nlohmann::ordered_json{{"data", m.data}}; }
inline void from_json(const nlohmann::ordered_json& j, DataModel& m) { j.at("data").get_to(m.data); }

}  // namespace lf
