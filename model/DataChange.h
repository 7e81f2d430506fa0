#pragma once

#include <cstdint>

// The kind of change a list reports with its before-change and change events.
enum class TDataChange : std::uint8_t {
    dcAdd = 0,
    dcEdit = 1,
    dcDelete = 2,
    dcList = 3,
};
