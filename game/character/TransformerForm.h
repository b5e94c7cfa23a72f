#pragma once

// What a transforming robot currently is.
enum class TransformerForm
{
    Robot = 0,
    Car = 1,
};
