#pragma once
// One picture showing every sprite of every atlas, enlarged and labelled, for reviewing the art.
#include "tools/artgen/Atlas.h"

#include <vector>

class ContactSheet
{
public:
    static Image Draw(const std::vector<Atlas>& atlases);
};
