#pragma once
// What an operation gives back: its value, or why it has none. A short
// stand-in for C++23's std::expected, which the compilers we build with
// do not all have yet.

#include <utility>
#include <variant>

namespace zor {

// The failure side, so that a function returning result<T, E> can say
// `return failure{e};` whatever T is.
template <typename E>
struct failure {
    E error;
};
template <typename E>
failure(E) -> failure<E>;

template <typename T, typename E>
class [[nodiscard]] result {
public:
    result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    result(failure<E> f) : held_(std::in_place_index<1>, std::move(f.error)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(held_); }
    const T& value() const { return std::get<0>(held_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const E& error() const { return std::get<1>(held_); }

private:
    std::variant<T, E> held_;
};

template <typename E>
class [[nodiscard]] result<void, E> {
public:
    result() = default;
    result(failure<E> f) : error_(std::move(f.error)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const E& error() const { return error_; }

private:
    E error_{};
    bool ok_ = true;
};

}  // namespace zor
