#pragma once
// Base of the records that the server clients return. Records are held by value and never
// deleted through this base, so it has no virtual destructor; the protected one enforces that.

#include <cstdio>
#include <string>

class dtpServiceInterface {
public:
    // Debug forms: written to an open file, or returned as text.
    virtual void print(FILE* file) const = 0;
    virtual std::u16string toString() const = 0;

    // Writes text to a debug file as UTF-8.
    static void writeText(FILE* file, const std::u16string& text);

protected:
    dtpServiceInterface() = default;
    dtpServiceInterface(const dtpServiceInterface&) = default;
    dtpServiceInterface& operator=(const dtpServiceInterface&) = default;
    ~dtpServiceInterface() = default;
};
