#pragma once
// 64-bit FNV-1a: a quick hash that tells apart contents cut short or
// changed by chance, and finds a content among many. Not a defence
// against anyone who chooses the bytes: the journal checks the bytes
// themselves, and the history compares them after the hash.

#include <cstdint>
#include <span>

namespace zor {

constexpr std::uint64_t fnv1a_64(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace zor
