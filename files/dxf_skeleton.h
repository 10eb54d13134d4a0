// The DXF file of release 14 as this program writes it: every line of it in order, with the
// parts that come from the drawing as placeholder lines.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A placeholder line is the byte 0x01, the placeholder's name and ">".
inline constexpr char kDxfPlaceholderMark = '\x01';
inline constexpr size_t kDxfSkeletonLines = 1641;

std::span<const std::string_view> DxfSkeleton();
