#pragma once

#include <string>
#include <vector>

// The nine patterns of the processor test's workload.
class Variants
{
public:
    static std::vector<std::string> variantsCopy(); // a new copy each call: the copy is part of the work
};
