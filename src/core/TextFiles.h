#pragma once

#include <QtGlobal>

// The limits of the text files the user gives the program (verse lists, language files): far
// beyond any real one, and small enough that reading never strains the memory.
constexpr qint64 LargestTextFile = qint64(256) << 20;
constexpr qsizetype LongestTextLine = qsizetype(1) << 20;
