#pragma once

#include <string>

namespace lf {

// A sound loaded once and shared by every source that plays it. Owned by the
// AudioSystem's clip cache (through shared_ptr); the backend keeps its samples.
class AudioClip {
public:
    AudioClip(std::string name, std::string file) : _name(std::move(name)), _file(std::move(file)) {}

    // The asset path it was asked for by ("sounds/HeroHit.wav").
    const std::string& name() const { return _name; }
    // The file found for it; empty when none was.
    const std::string& file() const { return _file; }
    // Seconds; 0 when unknown.
    double length() const { return _length; }
    bool loaded() const { return _loaded; }

    // Backend use.
    void* backendData = nullptr;
    void SetLoaded(bool loaded, double length) {
        _loaded = loaded;
        _length = length;
    }

private:
    std::string _name, _file;
    double _length = 0;
    bool _loaded = false;
};

}  // namespace lf
