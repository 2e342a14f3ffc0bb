#pragma once
// Sets a variable for the length of a scope and gives it back its previous value when the scope
// ends, on every return: the one way a pass state, a running pointer or an active object is set
// for a piece of work and taken back afterwards.
//
// @code
//   dtpSaveAndRestore<const dtpUpdateOptions*> running(fOptions, &options);
//   if (!processInReverse()) return false;  // fOptions is the caller's again on either return
//   running.set(nullptr);                     // a change within the scope is taken back too
// @endcode

#include <utility>

template <class T>
class [[nodiscard]] dtpSaveAndRestore {
public:
    // Only saves: the variable keeps its value until set.
    explicit dtpSaveAndRestore(T& variable) : fVariable(variable), fSaved(variable) {}
    dtpSaveAndRestore(T& variable, T value) : fVariable(variable), fSaved(std::exchange(variable, std::move(value))) {}
    ~dtpSaveAndRestore() { fVariable = std::move(fSaved); }
    dtpSaveAndRestore(const dtpSaveAndRestore&) = delete;
    dtpSaveAndRestore& operator=(const dtpSaveAndRestore&) = delete;

    void set(T value) { fVariable = std::move(value); }
    const T& get() const { return fVariable; }
    const T& saved() const { return fSaved; }

private:
    T& fVariable;
    T fSaved;
};
