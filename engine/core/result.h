#pragma once
// Result<T>: a value or the reason there is none. For loading and parsing that can fail; callers must look.
#include <optional>
#include <string>
#include <utility>

namespace eng {

template <class T>
class [[nodiscard]] Result {
public:
    static Result Ok(T value) { return Result(std::move(value)); }
    static Result Fail(std::string error) {
        Result r;
        r.m_error = std::move(error);
        return r;
    }

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return *m_value; }
    const T& Value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const std::string& Error() const { return m_error; }

private:
    Result() = default;
    explicit Result(T value) : m_value(std::move(value)) {}
    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace eng
