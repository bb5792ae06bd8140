#pragma once
// The answer of the table file's header check: OK or the first check that failed.
enum class TableHeaderAnswer : int
{
    OK = 0,
    NotTT = 1,
    WrongVersion = 2,
    WrongBuildID = 3,
    WrongDigest = 4,
};
