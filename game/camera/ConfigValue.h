#pragma once

// The kinds of a camera configuration's parameters; their names are written in the documents.
enum class ConfigValue
{
    Bool = 0,
    Range = 1,
    Vector3 = 2,
    Vector2 = 3,
    String = 4,
    Selection = 5,
};
