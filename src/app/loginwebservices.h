#pragma once
// What the login mode asks of the web-service settings managers.
#include <cstdint>

// On reaching the account login (the login window): each manager forgets
// what it loaded for the last account and reads its addresses again.
void ResetWebServiceSettings();
// Once the character server is asked for: the account's settings on the
// chosen server.
void LoadAccountSettings(uint32_t accountId);
// On map entry: the character's settings on the chosen server.
void LoadCharacterSettings(uint32_t accountId, uint32_t charId);
