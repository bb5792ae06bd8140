/*
 * Ties each column of the language table to its name, its position and the member of
 * languageDefine that holds its value.
 */
#include "config/languageDefine.h"

#include <array>

std::span<const ColumnDef<languageDefine>> languageDefine::Columns()
{
    using R = languageDefine;
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::array<ColumnDef<R>, 13> columns{{
        {"ID", 0, &R::ID},
        {"c_english", 1, &R::c_english},
        {"c_chs", 2, &R::c_chs},
        {"c_cht", 3, &R::c_cht},
        {"c_japanese", 4, &R::c_japanese},
        {"c_korean", 5, &R::c_korean},
        {"c_thai", 6, &R::c_thai},
        {"c_vietnamese", 7, &R::c_vietnamese},
        {"c_indonesia", 8, &R::c_indonesia},
        {"c_spanish", 9, &R::c_spanish},
        {"c_portuguese", 10, &R::c_portuguese},
        {"c_french", 11, &R::c_french},
        {"c_russian", 12, &R::c_russian},
    }};
    return columns;
}
