#pragma once
// Puts each install into one of two test groups, once, and remembers it.
#include "shell/base/TrackedSceneSingleton.h"

#include <functional>

enum class ABVariant
{
    A = 0,
    B = 1,
    C = 2,
};

class ABTestUtils : public TrackedSceneSingleton<ABTestUtils>
{
public:
    void SingletonStarted() override;
    ABVariant Variant() const { return variant_; }
    // Draws 0 or 1; tests replace it.
    static inline std::function<int()> randomVariant;

private:
    ABVariant variant_ = ABVariant::A;
};
