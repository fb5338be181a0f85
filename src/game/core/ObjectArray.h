#pragma once
#include <any>
#include <string>
#include <vector>

// The "object array" that events and panel results carry.
using ObjectArray = std::vector<std::any>;

// Reads element i as T, or fallback when it is missing or of another type.
template <class T>
T ArgAt(const ObjectArray& args, size_t i, T fallback = T{}) {
    if (i >= args.size()) return fallback;
    if (const T* v = std::any_cast<T>(&args[i])) return *v;
    return fallback;
}
