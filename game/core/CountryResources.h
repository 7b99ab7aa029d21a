#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CountryData.h"

namespace lf {

class CountryResources {
public:
    std::vector<CountryData> CountryDatas;

    // The country with that code in any letter case; the "US" entry when none
    // matches; null only when "US" is missing too.
    CountryData* GetDataByCode(std::string_view countryCode);

    static std::shared_ptr<CountryResources> Load(const std::string& path);
};

}  // namespace lf
