#pragma once

#include <string>
#include <vector>

namespace lf::ads {

// One ad request; built fresh for every load.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded ad pays, as the network reports it.
struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

// Banner size in UI points.
struct AdSize {
    int width = 320;
    int height = 50;
    // The network's anchored adaptive banner for a given width, in the current orientation.
    static AdSize AnchoredAdaptive(int width) {
        int h = width <= 400 ? 50 : (width <= 720 ? 60 : 90);
        return {width, h};
    }
    // A width value meaning "the full width of the screen".
    static constexpr int kFullWidth = -1;
};

enum class ChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
    bool ready = true;
};

}  // namespace lf::ads
