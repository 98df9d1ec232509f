#pragma once
// The chain that makes the program's managers in their fixed order, and the
// order in which shutdown destroys them.
#include <functional>
#include <string>
#include <vector>

struct SingletonStep {
    // The text the chain stops with when `create` fails; null when a failure
    // (a table that did not load) lets the chain go on.
    const char* failureText;
    std::function<bool()> create;
};

struct SingletonChainResult {
    bool ok;
    std::string text;  // "good", or the failing step's text
};

// Runs the steps in order and stops at the first failure that has a text.
SingletonChainResult CreateSingletons(const std::vector<SingletonStep>& steps);
// The program's chain.
std::vector<SingletonStep> DefaultSingletonSteps();

struct SingletonDestroy {
    const char* name;
    std::function<void()> destroy;
};
// Destroyed right after the main window (the managers the windows used last).
std::vector<SingletonDestroy> FirstSingletonDestroys();
// Destroyed after the background work stopped, down to the sound manager.
std::vector<SingletonDestroy> LastSingletonDestroys();
void RunDestroys(const std::vector<SingletonDestroy>& destroys);
