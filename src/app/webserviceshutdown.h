#pragma once
// The web services' part of the shut-down: account-linked saves under way get
// up to 30 waits of 100 ms, finished works being completed before each wait;
// then transfers still running are aborted and the workers stopped.
#include <cstdint>

// Answers how many waits it took.
int32_t WaitForPendingAccountSaves();
void StopWebServiceWork();
