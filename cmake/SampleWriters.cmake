# The fixture writers of the tests that the sample-data tools share with them:
# compiled once, for the tools and the tests' support library alike.

# In a fuzz build the client's precompiled header carries the fuzzer's coverage
# flag, and what reuses that header must be compiled with the same flag.
set(TOOL_EXTRA_FLAGS "")
if(TERVALON_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TOOL_EXTRA_FLAGS -fsanitize=fuzzer-no-link)
endif()
set(TERVALON_SAMPLE_WRITER_SOURCES
  tests/support/appearpacket.cpp
  tests/support/archive_writer.cpp
  tests/support/gltf_writer.cpp
  tests/support/hudwindowpictures.cpp
  tests/support/image_writer.cpp
  tests/support/loginservers.cpp
  tests/support/loopbackserver.cpp
  tests/support/lua_compile.cpp
  tests/support/media_writer.cpp
  tests/support/modelfiles.cpp
  tests/support/replay_writer.cpp
  tests/support/sampleserver.cpp
  tests/support/sampleserver_fight.cpp
  tests/support/sampleserver_items.cpp
  tests/support/sampleserver_loot.cpp
  tests/support/sampleserver_npc.cpp
  tests/support/sampleserver_queue.cpp
  tests/support/sampleserver_warp.cpp
  tests/support/sampleserver_mail.cpp
  tests/support/sampleserver_party.cpp
  tests/support/sampleserver_guild.cpp
  tests/support/sampleserver_chatroom.cpp
  tests/support/sampleworld.cpp
  tests/support/sampleworld_achievements.cpp
  tests/support/sampleworld_hud.cpp
  tests/support/sampleworld_interface.cpp
  tests/support/sampleworld_items.cpp
  tests/support/sampleworld_iteminfo.cpp
  tests/support/sampleworld_launchers.cpp
  tests/support/sampleworld_hudbars.cpp
  tests/support/sampleworld_entryqueue.cpp
  tests/support/sampleworld_guild.cpp
  tests/support/sampleworld_itemtools.cpp
  tests/support/sampleworld_crafting.cpp
  tests/support/sampleworld_mail.cpp
  tests/support/sampleworld_bank.cpp
  tests/support/sampleworld_clienttexts.cpp
  tests/support/sampleworld_map.cpp
  tests/support/sampleworld_navigation.cpp
  tests/support/sampleworld_navidata.cpp
  tests/support/sampleworld_navimarks.cpp
  tests/support/navidata.cpp
  tests/support/sampleworld_npcwindows.cpp
  tests/support/sampleworld_party.cpp
  tests/support/sampleworld_booking.cpp
  tests/support/sampleworld_windowtexts.cpp
  tests/support/sampleworld_picture.cpp
  tests/support/sampleworld_quests.cpp
  tests/support/sampleworld_cashshop.cpp
  tests/support/sampleworld_lapine.cpp
  tests/support/sampleworld_cashmall.cpp
  tests/support/sampleserver_cashshop.cpp
  tests/support/sampleworld_swapequip.cpp
  tests/support/sampleworld_roulette.cpp
  tests/support/sampleworld_chattabs.cpp
  tests/support/sampleworld_scripts.cpp
  tests/support/sampleworld_session.cpp
  tests/support/sampleworld_sprites.cpp
  tests/support/sampleworld_styling.cpp
  tests/support/sprite_writer.cpp
  tests/support/temp_dir.cpp
  tests/support/wav_writer.cpp
  tests/support/worldfiles.cpp
  tests/support/sampleserver_trade.cpp
  tests/support/sampleserver_session.cpp
  tests/support/sampleserver_requests.cpp
  tests/support/sampleserver_social.cpp
  tests/support/sampleserver_settings.cpp
  tests/support/sampleserver_accountdata.cpp
  tests/support/sampleserver_pages.cpp
  tests/support/httpserver.cpp
  tests/support/sampleworld_weather.cpp)
list(TRANSFORM TERVALON_SAMPLE_WRITER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(tervalon_sample_writers STATIC ${TERVALON_SAMPLE_WRITER_SOURCES})
target_include_directories(tervalon_sample_writers PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tervalon_sample_writers PUBLIC tervalon_client)
target_compile_options(tervalon_sample_writers PRIVATE ${TOOL_EXTRA_FLAGS})
tervalon_reuse_precompiled(tervalon_sample_writers tervalon_client)
