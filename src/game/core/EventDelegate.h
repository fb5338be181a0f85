#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "game/core/ObjectArray.h"

// A listener of the event bus. Two delegates are equal when they call the same
// member function on the same object, so a listener built anew from the same
// object and handler removes the one registered earlier.
class EventDelegate {
public:
    using Fn = std::function<void(const std::string& type, const ObjectArray& args)>;

    template <class T>
    EventDelegate(T* target, void (T::*handler)(const std::string&, const ObjectArray&))
        : target_(target), call_([target, handler](const std::string& t, const ObjectArray& a) {
              (target->*handler)(t, a);
          }) {
        static_assert(sizeof(handler) <= sizeof(method_));
        std::memcpy(method_.data(), &handler, sizeof(handler));
        methodSize_ = sizeof(handler);
    }

    void operator()(const std::string& type, const ObjectArray& args) const { call_(type, args); }

    bool operator==(const EventDelegate& o) const {
        return target_ == o.target_ && methodSize_ == o.methodSize_ &&
               std::memcmp(method_.data(), o.method_.data(), methodSize_) == 0;
    }

private:
    const void* target_;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    size_t methodSize_ = 0;
    Fn call_;
};
