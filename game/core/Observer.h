#pragma once

#include <exception>

namespace lf {

// Receiver of a stream of values (the feature-head widget watches skin records).
template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnCompleted() = 0;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(const std::exception& error) = 0;
};

// A subscription token.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace lf
