#pragma once
// The requests of the login, built byte for byte. Every builder returns the
// whole packet; the caller sends it and wipes what carried a secret.
#include <cstdint>
#include <string_view>
#include <vector>

using LoginPacket = std::vector<uint8_t>;

// Login with user id and password field (0x0064).
LoginPacket BuildLoginRequest(uint32_t version, std::string_view userId, const char (&password)[64],
                              int serviceType, uint8_t clientType);
// Token login (0x0825).
LoginPacket BuildTokenLoginRequest(uint32_t version, uint8_t clientType, std::string_view launcherId,
                                   std::string_view macText, std::string_view ipText, std::string_view token);
// Login with the salted digest: 0x01DD, 0x01FA (service 5) or 0x027C (service 2).
LoginPacket BuildDigestLoginRequest(int serviceType, uint32_t version, std::string_view userId,
                                    const uint8_t digest[16], uint8_t clientType, uint8_t connectionByte);
// The digest of salt and password (password first when `passwordFirst`).
void LoginDigest(std::string_view salt, std::string_view password, bool passwordFirst, uint8_t digest[16]);
// Alternative login (0x0ACF).
LoginPacket BuildAltLoginRequest(std::string_view userId, std::string_view password, std::string_view code);
LoginPacket BuildCharServerEnter(uint32_t aid, uint32_t loginId1, uint32_t loginId2, uint8_t sex);
LoginPacket BuildSelectChar(uint8_t slot);
LoginPacket BuildMakeChar(std::string_view name, uint8_t slot, uint16_t hairColor, uint16_t hairStyle, uint16_t job,
                          uint8_t sex);
LoginPacket BuildDeleteChar(int serviceType, uint32_t charId, std::string_view code);
LoginPacket BuildKeepAlive(uint32_t aid);
LoginPacket BuildIdOnly(uint16_t id);
LoginPacket BuildCodeAnswer(int32_t requestId, std::string_view code);
LoginPacket BuildZoneChoice(uint8_t slot, int32_t zoneIndex);
LoginPacket BuildMapEnter(uint32_t aid, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex);
