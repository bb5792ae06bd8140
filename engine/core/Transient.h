#pragma once
// State that belongs to one live object and never to its copies (a held press, a drag in
// flight, a subscription made in Start): a copy starts from the initial value, so the owner's
// copy constructor can stay defaulted and still carry every setting.
template <typename T>
struct Transient
{
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
};
