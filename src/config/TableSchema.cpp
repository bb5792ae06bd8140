/*
 * Names the column kinds for the schema text whose digest is the build id.
 */
#include "config/TableSchema.h"

std::string_view ColumnKindName(ColumnKind kind)
{
    switch (kind)
    {
    case ColumnKind::Int32:
        return "int32";
    case ColumnKind::Float:
        return "float";
    case ColumnKind::Text:
        return "text";
    }
    return "unknown";
}
