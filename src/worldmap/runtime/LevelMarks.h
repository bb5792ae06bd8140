#pragma once
// The outline and the number of a level nobody has painted yet, drawn over its grey preview so
// that the player sees where one picture ends and the next begins. The pictures are made once
// and shared by every mark.
#include <map>
#include <memory>

class Node;
class Sprite;

class LevelMarks
{
public:
    // Above the ground and its digits, below the decorations standing on it.
    static constexpr int kOutlineOrder = 3;
    // Above everything of the level.
    static constexpr int kNumberOrder = 40;
    // Outline pixels per world unit: one of them is about one screen pixel on a phone's map.
    static constexpr float kOutlinePixelsPerUnit = 32.0f;
    // The number's plate is this tall in world units.
    static constexpr float kPlateHeight = 1.6f;

    // Marks the level base of level `number` (1 to 16); the number needs the tile digits, and
    // without them only the outline is drawn.
    void Add(Node* levelBase, int number);

private:
    std::shared_ptr<const Sprite> Outline();
    // None without the tile digits.
    std::shared_ptr<const Sprite> Number(int number);

    std::shared_ptr<const Sprite> outline_;
    std::map<int, std::shared_ptr<const Sprite>> numbers_;
};
