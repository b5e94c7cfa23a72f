#pragma once

#include <optional>
#include <string_view>

// The one way a number read from a document becomes an int. Content is written by hand, and a plain
// cast of 3e9, NaN or an infinity is undefined behaviour, so every reader of an integer comes here.
class DocumentNumber
{
public:
    // The number toward zero when that fits an int; none for NaN, the infinities and numbers beyond.
    static std::optional<int> ToInt(double number);
    // The same for a field: a number beyond an int is logged, naming the field ("AnimatorController
    // 'Walker': 'default' of a parameter"), and the field's default stands in.
    static int ToInt(double number, std::string_view field, int fallback);
};
