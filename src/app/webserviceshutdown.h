#pragma once
// The web services' part of the shut-down: account-linked saves under way get
// up to 30 waits of 100 ms, finished works being completed before each wait;
// then the workers are stopped, each with its stop wait to finish the post it
// is in, and a transfer that outlasted that wait is cut.
#include <cstdint>

// Answers how many waits it took.
int32_t WaitForPendingAccountSaves();
void StopWebServiceWork();
