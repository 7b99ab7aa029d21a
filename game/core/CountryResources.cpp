/*
 * Reads the country catalog and finds a country by its code. Load accepts codes of two capital
 * letters and requires a "US" entry. GetDataByCode relies on both: it upper-cases its argument to
 * match the stored form, then falls back to "US".
 */
#include "game/core/CountryResources.h"

#include <cctype>

#include "game/core/CatalogReader.h"

namespace lf {

namespace {
std::string Upper(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

CountryData* CountryResources::GetDataByCode(std::string_view countryCode) {
    std::string code = Upper(countryCode);
    // The result points into CountryDatas, so adding or removing entries can leave it dangling.
    // With duplicate codes the first entry would win.
    for (auto& c : CountryDatas)
        if (c.Code == code) return &c;
    for (auto& c : CountryDatas)
        if (c.Code == "US") return &c;
    return nullptr;
}

std::shared_ptr<CountryResources> CountryResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<CountryResources>();
    IdSet codes;
    for (auto& n : root.List("CountryDatas")) {
        CountryData c;
        c.Name = n.Text("Name");
        if (c.Name.empty()) n.Fail("Name", "must not be empty");
        c.Code = n.Text("Code");
        if (c.Code.size() != 2 || !std::isupper(static_cast<unsigned char>(c.Code[0])) ||
            !std::isupper(static_cast<unsigned char>(c.Code[1])))
            n.Fail("Code", "expected two capital letters, got \"" + c.Code + "\"");
        codes.Add(n, "Code", c.Code);
        c.Sprite = n.Text("Sprite");
        out->CountryDatas.push_back(std::move(c));
    }
    // Checked once here, so look-ups on a loaded catalog find a fallback as long as that entry
    // stays in the list.
    bool hasUs = false;
    for (auto& c : out->CountryDatas) hasUs |= c.Code == "US";
    if (!hasUs) root.Fail("CountryDatas", "needs the \"US\" entry (the fallback of every look-up)");
    return out;
}

}  // namespace lf
