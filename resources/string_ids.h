// Named ids of the string table entries, made from the table itself.
#pragma once

#define NC_STRING(name, id, text) inline constexpr unsigned name = id;
#define NC_COMMAND_STRING(command, text)
#include "resources/string_table.inc"
#undef NC_COMMAND_STRING
#undef NC_STRING
