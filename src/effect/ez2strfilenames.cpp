// The effect-file name table: which .str file each effect-file effect plays.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "base/random.h"
#include "effect/ez2streffect.h"
#include "effect/ez2strparticle.h"
#include "effect/strplayback.h"

namespace {

// One row ties an effect id to the .str file it plays. The name points at a string literal, so a
// row owns nothing and the table needs no set-up at run time. Ids may share a file: 1085 and 1362
// both name the qscaraba file, yet only 1362 stands in the loop lists of ez2streffect.cpp, so
// settings belong to the id and not to the file.
struct StrFileEntry {
    // The search key. Rows must rise by id, because EffectStrFileName finds them by binary search;
    // a row out of order can make its own id or others come back without a file, and nothing
    // reports it. An id entered twice compiles too, but the search stops at the first of the two
    // and the second is never played. The rows run from 204 to 1616 with gaps, such as 1000 and
    // 1065.
    int32_t id;
    // The path as it is handed to the particle, with backslashes between folders. Some literals
    // are written in two pieces, as in "\xb3" "3.str": a hex escape takes in every hex digit that
    // follows it, so in one piece the 3 would become part of the escape and not of the name. The
    // letters a to f count as digits as well. A dot after the escape ends it, so those names need
    // no split. Keep to this when adding a name with escapes.
    const char* name;
};

// The fixed names, in id order. The ids whose name is made when the effect
// starts (141, 1163, 1244 to 1253, 1412 and 1593) are not listed.
constexpr StrFileEntry kStrFiles[] = {
    {204, "\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str"},  // 빨간포션.str
    {205, "\xc1\xd6\xc8\xab\xc6\xf7\xbc\xc7.str"},  // 주홍포션.str
    {206, "\xb3\xeb\xb6\xf5\xc6\xf7\xbc\xc7.str"},  // 노란포션.str
    {207, "\xc7\xcf\xbe\xe1\xc6\xf7\xbc\xc7.str"},  // 하얀포션.str
    {208, "\xc6\xc4\xb6\xf5\xc6\xf7\xbc\xc7.str"},  // 파란포션.str
    {209, "\xc3\xca\xb7\xcf\xc6\xf7\xbc\xc7.str"},  // 초록포션.str
    {210, "fruit.str"},
    {211, "fruit_.str"},
    {992, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "3.str"},  // 술식전개3.str
    {993, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "4.str"},  // 술식전개4.str
    {994, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "2.str"},  // 술식전개2.str
    {995, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "5.str"},  // 술식전개5.str
    {996, "jyumonjikiri.str"},
    {997, "setsudan.str"},
    {998, "red_cross.str"},
    {999, "ez_cure.str"},
    {1001, "\xc7\xe3\xb9\xab\xc0\xc7\xb1\xd7\xb8\xb2\xc0\xda.str"},  // 허무의그림자.str
    {1008, "\xbc\xfa\xbd\xc4\xc7\xd8\xb9\xe6.str"},  // 술식해방.str
    {1009, "\xba\xd2\xb1\xe6\xc7\xd1\xba\xd3\xc0\xba\xb4\xde\xba\xfb.str"},  // 불길한붉은달빛.str
    {1010, "\xc3\xca\xbd\xc2\xb4\xde" "2.str"},  // 초승달2.str
    {1011, "\xc8\xe5\xb8\xb0\xb4\xde\xba\xfb\xc8\xaf\xbb\xf3" "2.str"},  // 흐린달빛환상2.str
    {1012, "cloudh.str"},
    {1034, "moonstar.str"},
    {1035, "strangelights.str"},
    {1036, "superstar.str"},
    {1061, "RL_C_MAKER\\deffender.str"},
    {1062, "RL_HAMER_GOD\\hogg2.str"},
    {1063, "RL_MESS_SPIRAL\\S5.str"},
    {1064, "RL_FIRE_RAIN\\fire_rain.str"},
    {1066, "RL_BANISHING_BUSTER\\vanishing1.str"},
    {1067, "RL_SLUGSHOT\\slug.str"},
    {1068, "RL_d_tail\\dtdt.str"},
    {1074, "RL_EXPLOSION\\boom.str"},
    {1075, "RL_C_MAKER\\cm.str"},
    {1076, "RL_QUICK_DRAW\\qd2.str"},
    {1077, "RL_P_ALTER\\platinum.str"},
    {1078, "RL_STORM\\S_STORM.str"},
    {1079, "EFST_DECORATION_OF_MUSIC\\note_1.str"},
    {1083, "efst_flowersmoke\\flowersmoke.str"},
    {1084, "efst_fstone\\fstone.str"},
    {1085, "efst_qscaraba\\qscaraba.str"},
    {1086, "efst_ljosalfar\\ljosalfar.str"},
    {1087, "efst_happiness_star\\moonstar2.str"},
    {1089, "efst_maple_falls\\maple_falls.str"},
    {1090, "Arrows_Effect_finish\\pol.str"},
    {1091, "efst_magical_feather\\magical_feather.str"},
    {1092, "efst_mermaid_loging\\bubblebubble.str"},
    {1094, "ach_complete\\ppring3.str"},
    {1095, "efst_time_accessory\\time_accessory.str"},
    {1098, "su_freshshrimp\\su_freshshrimp.str"},
    {1101, "su_sv_stemspear\\su_sv_stemspear.str"},
    {1102, "su_tunabelly\\su_tunabelly.str"},
    {1103, "su_scratch\\su_scratch.str"},
    {1105, "su_bite\\su_bite.str"},
    {1107, "su_scaroftarou\\su_scaroftarou.str"},
    {1108, "su_arclousedash\\su_arclousedash.str"},
    {1109, "su_pickypeck\\su_pickypeck.str"},
    {1116, "su_bunchofshrimp\\su_bunchofshrimp.str"},
    {1119, "bite_scar\\bite_scar.str"},
    {1121, "wide_critical_wound\\wide_critical_wound.str"},
    {1123, "su_grooming\\su_grooming.str"},
    {1124, "su_chattering\\su_chattering.str"},
    {1126, "su_hiss\\su_hiss.str"},
    {1127, "su_powerofflock\\su_powerofflock.str"},
    {1129, "su_svg_spirit\\su_svg_spirit.str"},
    {1133, "RL_fire_dance\\firedance.str"},
    {1134, "RL_richs_coin_A\\reachs.str"},
    {1136, "RL_anti_material\\anti.str"},
    {1137, "RL_e_chain\\eternal.str"},
    {1138, "RL_heat_barrel\\htb.str"},
    {1139, "RL_h_mine\\mine.str"},
    {1141, "we_oneforever\\we_oneforever.str"},
    {1142, "we_cheerup\\we_cheerup.str"},
    {1161, "Quagmire\\Quagmire.str"},
    {1162, "lord_of_vermillion\\lord_of_vermillion.str"},
    {1218, "solar_burst\\solar_burst.str"},
    {1219, "sj_document\\sj_document.str"},
    {1220, "falling_star\\falling_star.str"},
    {1221, "flash_kick\\flash_kick.str"},
    {1228, "soul_golem\\soul_golem.str"},
    {1229, "newmoon_kick\\newmoon_kick.str"},
    {1230, "fullmoon_kick\\fullmoon_kick.str"},
    {1238, "soul_curse\\soul_curse.str"},
    {1239, "prominence_kick\\prominence_kick.str"},
    {1243, "soul_revolve\\soul_revolve.str"},
    {1254, "new_meteostorm\\new_meteostorm\\new_meteostorm.str"},
    {1255, "new_meteostorm\\new_meteostorm_bottom\\new_meteostorm_bottom.str"},
    {1258, "new_adoramus\\new_adoramus\\new_adoramus.str"},
    {1259, "new_adoramus\\new_adoramus_bottom\\new_adoramus_bottom.str"},
    {1260, "tetravortex\\tetra_cast\\tetra_cast.str"},
    {1261, "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str"},
    {1266, "tetravortex\\tetra_01_fire_explosion\\tetra_01_fire_expn.str"},
    {1267, "tetravortex\\tetra_04_water_explosion\\tetra_04_water_expn.str"},
    {1268, "tetravortex\\tetra_02_wind_explosion\\tetra_02_wind_expn.str"},
    {1269, "tetravortex\\tetra_03_earth_explosion\\tetra_03_earth_expn.str"},
    {1270, "tetravortex\\tetra_01_fire_ground\\tetra_01_fire_grd.str"},
    {1271, "tetravortex\\tetra_04_water_ground\\tetra_04_water_grd.str"},
    {1272, "tetravortex\\tetra_02_wind_ground\\tetra_02_wind_grd.str"},
    {1273, "tetravortex\\tetra_03_earth_ground\\tetra_03_earth_grd.str"},
    {1274, "new_crimsonrock\\new_crimsonrock\\new_crimsonrock.str"},
    {1275, "new_crimsonrock\\new_crimsonrock_bottom\\new_crimsonrock_bottom.str"},
    {1277, "tetravortex\\tetra_ball_00_core_ground\\tetra_ball_00_core_grd.str"},
    {1278, "tetravortex\\tetra_01_fire_sub_explosion\\tetra_01_fire_sub_expn.str"},
    {1279, "tetravortex\\tetra_04_water_sub_explosion\\tetra_04_water_sub_expn.str"},
    {1280, "tetravortex\\tetra_02_wind_sub_explosion\\tetra_02_wind_sub_expn.str"},
    {1281, "tetravortex\\tetra_03_earth_sub_explosion\\tetra_03_earth_sub_expn.str"},
    {1282, "new_diamonddust\\new_diamonddust\\new_diamonddust.str"},
    {1283, "new_diamonddust\\new_diamonddust_bottom\\new_diamonddust_bottom.str"},
    {1284, "new_diamonddust\\new_diamonddust_cast\\new_diamonddust_cast.str"},
    {1285, "new_severerainstorm\\new_severerainstorm_cast\\new_severerainstorm_cast.str"},
    {1287, "new_secrament\\new_secrament\\new_secrament.str"},
    {1288, "new_psychicwave\\new_psychicwave\\new_psychicwave.str"},
    {1289, "new_psychicwave\\new_psychicwave_bottom\\new_psychicwave_bottom.str"},
    {1290, "new_psychicwave\\new_psychicwave_cast\\new_psychicwave_cast.str"},
    {1293, "new_arrowstorm\\new_arrowstorm_00\\new_arrowstorm_00.str"},
    {1294, "new_arrowstorm\\new_arrowstorm_01\\new_arrowstorm_01.str"},
    {1295, "new_secrament\\new_secrament_aura\\new_secrament_aura.str"},
    {1296, "new_triangleshot\\new_triangleshot\\new_triangleshot.str"},
    {1297, "new_triangleshot\\new_triangleshot_bottom\\new_triangleshot_bottom.str"},
    {1298, "new_crimsonrock\\new_crimsonrock_sub_explosion\\new_crimsonrock_sub_explosion.str"},
    {1299, "new_rollingcutter\\new_rollingcutter\\new_rollingcutter.str"},
    {1300, "new_rollingcutter\\new_rollingcutter_count_01\\new_rollingcutter_count_01.str"},
    {1301, "new_rollingcutter\\new_rollingcutter_count_02\\new_rollingcutter_count_02.str"},
    {1302, "new_rollingcutter\\new_rollingcutter_count_03\\new_rollingcutter_count_03.str"},
    {1303, "new_rollingcutter\\new_rollingcutter_count_04\\new_rollingcutter_count_04.str"},
    {1304, "new_rollingcutter\\new_rollingcutter_count_05\\new_rollingcutter_count_05.str"},
    {1305, "new_rollingcutter\\new_rollingcutter_count_06\\new_rollingcutter_count_06.str"},
    {1306, "new_rollingcutter\\new_rollingcutter_count_07\\new_rollingcutter_count_07.str"},
    {1307, "new_rollingcutter\\new_rollingcutter_count_08\\new_rollingcutter_count_08.str"},
    {1308, "new_rollingcutter\\new_rollingcutter_count_09\\new_rollingcutter_count_09.str"},
    {1309, "new_rollingcutter\\new_rollingcutter_count_10\\new_rollingcutter_count_10.str"},
    {1310, "new_rampageblaster\\new_rampageblaster\\new_rampageblaster.str"},
    {1311, "new_rampageblaster\\new_rampageblaster_bottom\\new_rampageblaster_bottom.str"},
    {1312, "new_peintbomb\\new_peintbomb\\new_peintbomb.str"},
    {1313, "new_peintbomb\\new_peintbomb_bottom\\new_peintbomb_bottom.str"},
    {1314, "new_crossripperslasher\\new_crossripperslasher\\new_crossripperslasher.str"},
    {1315, "new_crossripperslasher\\new_crossripperslasher_clock_00\\new_crossripperslasher_clock_00.str"},
    {1316, "new_crossripperslasher\\new_crossripperslasher_clock_01\\new_crossripperslasher_clock_01.str"},
    {1317, "new_crossripperslasher\\new_crossripperslasher_clock_03\\new_crossripperslasher_clock_03.str"},
    {1318, "new_crossripperslasher\\new_crossripperslasher_clock_05\\new_crossripperslasher_clock_05.str"},
    {1319, "new_crossripperslasher\\new_crossripperslasher_clock_06\\new_crossripperslasher_clock_06.str"},
    {1320, "new_crossripperslasher\\new_crossripperslasher_clock_07\\new_crossripperslasher_clock_07.str"},
    {1321, "new_crossripperslasher\\new_crossripperslasher_clock_09\\new_crossripperslasher_clock_09.str"},
    {1322, "new_crossripperslasher\\new_crossripperslasher_clock_11\\new_crossripperslasher_clock_11.str"},
    {1323, "new_tigercannon\\new_tigercannon.str"},
    {1347, "new_armscannon\\new_armscannon_01_clock_up\\new_armscannon_01_clock_up.str"},
    {1348, "new_armscannon\\new_armscannon_01_clock_down\\new_armscannon_01_clock_down.str"},
    {1349, "new_armscannon\\new_armscannon_05_clock_up\\new_armscannon_05_clock_up.str"},
    {1350, "new_armscannon\\new_armscannon_05_clock_down\\new_armscannon_05_clock_down.str"},
    {1351, "new_armscannon\\new_armscannon_07_clock_up\\new_armscannon_07_clock_up.str"},
    {1352, "new_armscannon\\new_armscannon_07_clock_down\\new_armscannon_07_clock_down.str"},
    {1353, "new_armscannon\\new_armscannon_11_clock_up\\new_armscannon_11_clock_up.str"},
    {1354, "new_armscannon\\new_armscannon_11_clock_down\\new_armscannon_11_clock_down.str"},
    {1355, "new_armscannon\\new_armscannon_explosion\\new_armscannon_explosion.str"},
    {1356, "new_armscannon\\new_armscannon_explosion_bottom\\new_armscannon_explosion_bottom.str"},
    {1358, "new_cart_cannon\\new_cart_cannon_explosion\\new_cart_cannon_explosion.str"},
    {1359, "new_cart_cannon\\new_cart_cannon_explosion_bottom\\new_cart_cannon_explosion_bottom.str"},
    {1360, "new_cart_cannon\\new_cart_cannon_fire\\new_cart_cannon_fire.str"},
    {1361, "new_cart_cannon\\new_cart_cannon_fire_bottom\\new_cart_cannon_fire_bottom.str"},
    {1362, "efst_qscaraba\\qscaraba.str"},
    {1363, "new_axetornado\\new_axetornado\\new_axetornado.str"},
    {1364, "new_axetornado\\new_axetornado_bottom\\new_axetornado_bottom.str"},
    {1365, "new_cart_tornado\\new_cart_tornado\\new_cart_tornado.str"},
    {1366, "new_cart_tornado\\new_cart_tornado_bottom\\new_cart_tornado_bottom.str"},
    {1367, "help_angel\\help_angel\\help_angel.str"},
    {1368, "help_angel\\help_angel_bottom\\help_angel_bottom.str"},
    {1369, "new_banishingpoint\\new_banishingpoint_target\\new_banishingpoint_target.str"},
    {1370, "new_banishingpoint\\new_banishingpoint_target_bottom\\new_banishingpoint_target_bottom.str"},
    {1371, "new_banishingpoint\\new_banishingpoint_cast\\new_banishingpoint_cast.str"},
    {1372, "new_banishingpoint\\new_banishingpoint_cast_bottom\\new_banishingpoint_cast_bottom.str"},
    {1373, "new_banishingpoint\\new_banishingpoint_01\\new_banishingpoint_01.str"},
    {1374, "new_banishingpoint\\new_banishingpoint_05\\new_banishingpoint_05.str"},
    {1375, "new_banishingpoint\\new_banishingpoint_07\\new_banishingpoint_07.str"},
    {1376, "new_banishingpoint\\new_banishingpoint_11\\new_banishingpoint_11.str"},
    {1378, "new_dragonbreath\\new_dragonbreath_bomb\\new_dragonbreath_bomb.str"},
    {1379, "new_dragonbreath\\new_dragonbreath_bomb_bottom\\new_dragonbreath_bomb_bottom.str"},
    {1380, "new_dragonbreath\\new_dragonbreath_01_clock\\new_dragonbreath_01_clock.str"},
    {1381, "new_dragonbreath\\new_dragonbreath_05_clock\\new_dragonbreath_05_clock.str"},
    {1382, "new_dragonbreath\\new_dragonbreath_07_clock\\new_dragonbreath_07_clock.str"},
    {1383, "new_dragonbreath\\new_dragonbreath_11_clock\\new_dragonbreath_11_clock.str"},
    {1384, "new_armscannon\\new_armscannon_cast\\new_armscannon_cast.str"},
    {1385, "new_armscannon\\new_armscannon_cast_bottom\\new_armscannon_cast_bottom.str"},
    {1386, "new_dragonbreath_water\\new_dragonbreath_water_bomb\\new_dragonbreath_water_bomb.str"},
    {1387, "new_dragonbreath_water\\new_dragonbreath_water_bomb_bottom\\new_dragonbreath_water_bomb_bottom.str"},
    {1388, "new_dragonbreath_water\\new_dragonbreath_water_01_clock\\new_dragonbreath_water_01_clock.str"},
    {1389, "new_dragonbreath_water\\new_dragonbreath_water_05_clock\\new_dragonbreath_water_05_clock.str"},
    {1390, "new_dragonbreath_water\\new_dragonbreath_water_07_clock\\new_dragonbreath_water_07_clock.str"},
    {1391, "new_dragonbreath_water\\new_dragonbreath_water_11_clock\\new_dragonbreath_water_11_clock.str"},
    {1400, "new_cannon_spear\\new_cannon_spear_12_clock\\new_cannon_spear_12_clock.str"},
    {1401, "new_cannon_spear\\new_cannon_spear_01_clock\\new_cannon_spear_01_clock.str"},
    {1402, "new_cannon_spear\\new_cannon_spear_03_clock\\new_cannon_spear_03_clock.str"},
    {1403, "new_cannon_spear\\new_cannon_spear_05_clock\\new_cannon_spear_05_clock.str"},
    {1404, "new_cannon_spear\\new_cannon_spear_06_clock\\new_cannon_spear_06_clock.str"},
    {1405, "new_cannon_spear\\new_cannon_spear_07_clock\\new_cannon_spear_07_clock.str"},
    {1406, "new_cannon_spear\\new_cannon_spear_09_clock\\new_cannon_spear_09_clock.str"},
    {1407, "new_cannon_spear\\new_cannon_spear_11_clock\\new_cannon_spear_11_clock.str"},
    {1408, "new_cannon_spear\\new_cannon_spear_bottom\\new_cannon_spear_bottom.str"},
    {1410, "new_hit\\new_basicattack\\new_basicattack.str"},
    {1411, "new_hit\\new_criticalattack\\new_criticalattack.str"},
    {1413, "new_comet\\new_comet\\new_comet.str"},
    {1414, "new_comet\\new_comet_bottom\\new_comet_bottom.str"},
    {1415, "new_comet\\new_comet_cast_bottom\\new_comet_cast_bottom.str"},
    {1416, "new_comet\\new_comet_sub_explosion\\new_comet_sub_explosion.str"},
    {1417, "new_comet\\new_comet_sub_explosion_bottom\\new_comet_sub_explosion_bottom.str"},
    {1421, "new_comet\\new_comet_cast\\new_comet_cast.str"},
    {1422, "new_cart_cannon\\new_cart_cannon_cast\\new_cart_cannon_cast.str"},
    {1423, "new_cart_cannon\\new_cart_cannon_cast_bottom\\new_cart_cannon_cast_bottom.str"},
    {1428, "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str"},
    {1429, "mineffect\\new_adoramus\\new_adoramus_bottom\\new_adoramus_bottom.str"},
    {1430, "mineffect\\new_tetravortex\\new_tetravortex_cast\\new_tetravortex_cast.str"},
    {1431, "mineffect\\new_tetravortex\\new_tetravortex_ball_core\\new_tetravortex_ball_core.str"},
    {1432, "mineffect\\new_tetravortex\\new_tetravortex_fire\\new_tetravortex_fire.str"},
    {1433, "mineffect\\new_tetravortex\\new_tetravortex_water\\new_tetravortex_water.str"},
    {1434, "mineffect\\new_tetravortex\\new_tetravortex_wind\\new_tetravortex_wind.str"},
    {1435, "mineffect\\new_tetravortex\\new_tetravortex_earth\\new_tetravortex_earth.str"},
    {1436, "mineffect\\new_tetravortex\\new_tetravortex_fire_bottom\\new_tetravortex_fire_bottom.str"},
    {1437, "mineffect\\new_tetravortex\\new_tetravortex_water_bottom\\new_tetravortex_water_bottom.str"},
    {1438, "mineffect\\new_tetravortex\\new_tetravortex_wind_bottom\\new_tetravortex_wind_bottom.str"},
    {1439, "mineffect\\new_tetravortex\\new_tetravortex_earth_bottom\\new_tetravortex_earth_bottom.str"},
    {1440, "mineffect\\new_tetravortex\\new_tetravortex_ball_core_bottom\\new_tetravortex_ball_core_bottom.str"},
    {1441, "mineffect\\new_crimsonrock\\new_crimsonrock\\new_crimsonrock.str"},
    {1442, "mineffect\\new_crimsonrock\\new_crimsonrock_bottom\\new_crimsonrock_bottom.str"},
    {1443, "new_jackfrost\\new_jackfrost\\new_jackfrost_00.str"},
    {1444, "new_jackfrost\\new_jackfrost\\new_jackfrost_01.str"},
    {1445, "new_jackfrost\\new_jackfrost\\new_jackfrost_02.str"},
    {1446, "new_jackfrost\\new_jackfrost_cast\\new_jackfrost_cast.str"},
    {1447, "new_jackfrost\\new_jackfrost_magicrune\\new_jackfrost_frost.str"},
    {1450, "mineffect\\new_diamonddust\\new_diamonddust\\new_diamonddust.str"},
    {1451, "mineffect\\new_diamonddust\\new_diamonddust_bottom\\new_diamonddust_bottom.str"},
    {1452, "mineffect\\new_diamonddust\\new_diamonddust_cast\\new_diamonddust_cast.str"},
    {1453, "mineffect\\new_secrament\\new_secrament\\new_secrament.str"},
    {1454, "mineffect\\new_psychicwave\\new_psychicwave\\new_psychicwave.str"},
    {1455, "mineffect\\new_psychicwave\\new_psychicwave_bottom\\new_psychicwave_bottom.str"},
    {1456, "mineffect\\new_psychicwave\\new_psychicwave_cast\\new_psychicwave_cast.str"},
    {1457, "mineffect\\new_arrowstorm\\new_arrowstorm_00\\new_arrowstorm_00.str"},
    {1458, "mineffect\\new_arrowstorm\\new_arrowstorm_01\\new_arrowstorm_01.str"},
    {1459, "mineffect\\new_triangleshot\\new_triangleshot\\new_triangleshot.str"},
    {1460, "mineffect\\new_triangleshot\\new_triangleshot_bottom\\new_triangleshot_bottom.str"},
    {1461, "mineffect\\new_rampageblaster\\new_rampageblaster\\new_rampageblaster_exp.str"},
    {1462, "mineffect\\new_rampageblaster\\new_rampageblaster_bottom\\new_rampageblaster_bottom.str"},
    {1463, "mineffect\\new_peintbomb\\new_peintbomb\\new_peintbomb.str"},
    {1464, "mineffect\\new_peintbomb\\new_peintbomb_bottom\\new_peintbomb_bottom.str"},
    {1466, "mineffect\\new_rollingcutter\\new_rollingcutter\\new_rollingcutter_cast.str"},
    {1467, "mineffect\\new_rollingcutter\\new_rollingcutter_count_01\\new_rollingcutter_count_01.str"},
    {1468, "mineffect\\new_rollingcutter\\new_rollingcutter_count_02\\new_rollingcutter_count_02.str"},
    {1469, "mineffect\\new_rollingcutter\\new_rollingcutter_count_03\\new_rollingcutter_count_03.str"},
    {1470, "mineffect\\new_rollingcutter\\new_rollingcutter_count_04\\new_rollingcutter_count_04.str"},
    {1471, "mineffect\\new_rollingcutter\\new_rollingcutter_count_05\\new_rollingcutter_count_05.str"},
    {1472, "mineffect\\new_rollingcutter\\new_rollingcutter_count_06\\new_rollingcutter_count_06.str"},
    {1473, "mineffect\\new_rollingcutter\\new_rollingcutter_count_07\\new_rollingcutter_count_07.str"},
    {1474, "mineffect\\new_rollingcutter\\new_rollingcutter_count_08\\new_rollingcutter_count_08.str"},
    {1475, "mineffect\\new_rollingcutter\\new_rollingcutter_count_09\\new_rollingcutter_count_09.str"},
    {1476, "mineffect\\new_rollingcutter\\new_rollingcutter_count_10\\new_rollingcutter_count_10.str"},
    {1477, "mineffect\\new_crossripperslasher\\new_crossripperslasher\\new_crossripperslasher.str"},
    {1478, "mineffect\\new_crossripperslasher\\new_crossripperslasher_12\\new_crossripperslasher_12.str"},
    {1479, "mineffect\\new_crossripperslasher\\new_crossripperslasher_01\\new_crossripperslasher_01.str"},
    {1480, "mineffect\\new_crossripperslasher\\new_crossripperslasher_03\\new_crossripperslasher_03.str"},
    {1481, "mineffect\\new_crossripperslasher\\new_crossripperslasher_05\\new_crossripperslasher_05.str"},
    {1482, "mineffect\\new_crossripperslasher\\new_crossripperslasher_06\\new_crossripperslasher_06.str"},
    {1483, "mineffect\\new_crossripperslasher\\new_crossripperslasher_07\\new_crossripperslasher_07.str"},
    {1484, "mineffect\\new_crossripperslasher\\new_crossripperslasher_09\\new_crossripperslasher_09.str"},
    {1485, "mineffect\\new_crossripperslasher\\new_crossripperslasher_11\\new_crossripperslasher_11.str"},
    {1486, "mineffect\\new_armscannon\\new_armscannon_01\\new_armscannon_01.str"},
    {1487, "mineffect\\new_armscannon\\new_armscannon_05\\new_armscannon_05.str"},
    {1488, "mineffect\\new_armscannon\\new_armscannon_07\\new_armscannon_07.str"},
    {1489, "mineffect\\new_armscannon\\new_armscannon_11\\new_armscannon_11.str"},
    {1490, "mineffect\\new_armscannon\\new_armscannon_explosion\\armscannon_explosion.str"},
    {1491, "mineffect\\new_armscannon\\new_armscannon_explosion_bottom\\armscannon_explosion_bottom.str"},
    {1492, "mineffect\\new_armscannon\\new_armscannon_cast\\new_armscannon_cast.str"},
    {1493, "mineffect\\new_armscannon\\new_armscannon_cast_bottom\\new_armscannon_cast_bottom.str"},
    {1494, "mineffect\\new_axetornado\\new_axetornado\\new_axetornado.str"},
    {1495, "mineffect\\new_axetornado\\new_axetornado_bottom\\new_axetornado_bottom.str"},
    {1496, "mineffect\\new_cart_cannon\\new_cart_cannon_explosion\\armscannon_explosion.str"},
    {1497, "mineffect\\new_cart_cannon\\new_cart_cannon_explosion_bottom\\armscannon_explosion_bottom.str"},
    {1498, "mineffect\\new_cart_cannon\\new_cart_cannon_fire_bottom\\new_cartcannon_cast_bottom.str"},
    {1499, "mineffect\\new_cart_cannon\\new_cart_cannon_cast\\new_cart_cannon_cast.str"},
    {1500, "mineffect\\new_cart_cannon\\new_cart_cannon_cast_bottom\\new_cart_cannon_cast_bottom.str"},
    {1501, "mineffect\\new_cart_tornado\\new_cart_tornado\\new_carttornado.str"},
    {1502, "mineffect\\new_cart_tornado\\new_cart_tornado_bottom\\new_carttornado_bottom.str"},
    {1503, "mineffect\\new_banishingpoint\\new_banishingpoint_target\\new_banishingpoint_target.str"},
    {1504, "mineffect\\new_banishingpoint\\new_banishingpoint_target_bottom\\new_banishingpoint_target_bottom.str"},
    {1505, "mineffect\\new_banishingpoint\\new_banishingpoint_cast\\new_banishingpoint_cast.str"},
    {1506, "mineffect\\new_banishingpoint\\new_banishingpoint_cast_bottom\\new_banishingpoint_cast_combine.str"},
    {1507, "mineffect\\new_banishingpoint\\new_banishingpoint_01\\new_banishingpoint_01.str"},
    {1508, "mineffect\\new_banishingpoint\\new_banishingpoint_05\\new_banishingpoint_05.str"},
    {1509, "mineffect\\new_banishingpoint\\new_banishingpoint_07\\new_banishingpoint_07.str"},
    {1510, "mineffect\\new_banishingpoint\\new_banishingpoint_11\\new_banishingpoint_11.str"},
    {1511, "mineffect\\new_cannonspear\\new_cannonspear_12\\new_cannonspear_12.str"},
    {1512, "mineffect\\new_cannonspear\\new_cannonspear_01\\new_cannonspear_01.str"},
    {1513, "mineffect\\new_cannonspear\\new_cannonspear_03\\new_cannonspear_03.str"},
    {1514, "mineffect\\new_cannonspear\\new_cannonspear_05\\new_cannonspear_05.str"},
    {1515, "mineffect\\new_cannonspear\\new_cannonspear_06\\new_cannonspear_06.str"},
    {1516, "mineffect\\new_cannonspear\\new_cannonspear_07\\new_cannonspear_07.str"},
    {1517, "mineffect\\new_cannonspear\\new_cannonspear_09\\new_cannonspear_09.str"},
    {1518, "mineffect\\new_cannonspear\\new_cannonspear_11\\new_cannonspear_11.str"},
    {1519, "mineffect\\new_cannonspear\\new_cannonspear_bottom\\new_cannonspear_bottom.str"},
    {1520, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_bomb\\new_dragonbreath_fire_bomb.str"},
    {1521, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_01\\new_dragonbreath_fire_01.str"},
    {1522, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_05\\new_dragonbreath_fire_05.str"},
    {1523, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_07\\new_dragonbreath_fire_07.str"},
    {1524, "mineffect\\new_dragonbreath\\new_dragonbreath_fire_11\\new_dragonbreath_fire_11.str"},
    {1526, "mineffect\\new_dragonbreath_water\\new_dragonbreath_water_bomb\\new_dragonbreath_water_bomb.str"},
    {1527, "mineffect\\new_dragonbreath_water\\new_dragonbreath_water_01\\new_dragonbreath_water_01.str"},
    {1528, "mineffect\\new_dragonbreath_water\\new_dragonbreath_water_05\\new_dragonbreath_water_05.str"},
    {1529, "mineffect\\new_dragonbreath_water\\new_dragonbreath_water_07\\new_dragonbreath_water_07.str"},
    {1530, "mineffect\\new_dragonbreath_water\\new_dragonbreath_water_11\\new_dragonbreath_water_11.str"},
    {1532, "mineffect\\new_tigercannon\\new_tigercannon.str"},
    {1533, "mineffect\\new_severerainstorm\\new_severerainstorm_cast\\new_severerainstorm_cast.str"},
    {1534, "mineffect\\new_comet\\new_comet\\new_comet.str"},
    {1535, "mineffect\\new_comet\\new_comet_bottom\\new_comet_bottom.str"},
    {1536, "mineffect\\new_comet\\new_comet_cast_bottom\\new_comet_cast_bottom.str"},
    {1537, "mineffect\\new_comet\\new_comet_sub_explosion\\new_comet_sub_explosion.str"},
    {1538, "mineffect\\new_comet\\new_comet_sub_explosion_bottom\\new_comet_sub_explosion_bottom.str"},
    {1539, "mineffect\\new_comet\\new_comet_cast\\new_comet_cast.str"},
    {1540, "mineffect\\new_jackfrost\\new_jackfrost_ice\\new_jackfrost_00.str"},
    {1541, "mineffect\\new_jackfrost\\new_jackfrost_ice\\new_jackfrost_01.str"},
    {1542, "mineffect\\new_jackfrost\\new_jackfrost_ice\\new_jackfrost_02.str"},
    {1543, "mineffect\\new_jackfrost\\new_jackfrost_cast\\new_jackfrost_cast.str"},
    {1544, "mineffect\\new_jackfrost\\new_jackfrost_magicrune\\new_jackfrost_frost.str"},
    {1595, "new_aromaoil\\new_aromaoil\\new_aromaoil_combine.str"},
    {1596, "new_aromaoil\\new_aromaoil_bottom\\new_aromaoil_bottom.str"},
    {1597, "new_bathfoam\\new_bathfoam\\new_bathfoam.str"},
    {1598, "new_bathfoam\\new_bathfoam_bottom\\new_bathfoam_bottom.str"},
    {1599, "tetravortex\\tetra_ball_00_core\\tetra_ball_00_core.str"},
    {1607, "grade_enchant\\new_intro\\new_intro.str"},
    {1608, "grade_enchant\\new_success\\new_success.str"},
    {1609, "grade_enchant\\new_failed\\new_failed.str"},
    {1611, "blue_wave\\ef_mon_electric.str"},
    {1612, "blue_wave\\ef_mon_electric2.str"},
    {1613, "blue_wave\\ef_mon_electric3.str"},
    {1614, "red_wave\\ef_mon_explodngwave.str"},
    {1615, "red_wave\\ef_mon_explodngwave2.str"},
    {1616, "red_wave\\ef_mon_explodngwave3.str"},
};

// This id is also in the owner-bound list of ez2streffect.cpp, so the effect lasts as long as its
// owner is present. The variant is drawn only when Init runs, so the file picked at the start
// stays for that whole time unless the effect is started again.
constexpr int32_t kPneumaEffectId = 141;
// Has to stay out of kStrFiles, where it would fall between 1162 and 1218: the switch answers
// before the table is searched, so a row for it would never be read. The same holds for the other
// ids with a case of their own.
constexpr int32_t kMeteorStormEffectId = 1163;
constexpr int32_t kFirstTestEffectId = 1244;
// Belongs to the range itself. The next id, 1254, has a row in the table, and the range is tested
// before the table is searched, so moving this end up by one would hide that row behind a
// test_effect name.
constexpr int32_t kLastTestEffectId = 1253;
// The only id here whose file depends on the effect mode. Other effects with a mineffect twin have
// a separate id for it, such as 1443 and 1540, so there the choice lies with whoever starts the
// effect.
constexpr int32_t kReverberationEffectId = 1593;

// One of three variants, 1 to 3, drawn anew for every particle.
std::string WithVariant(const char* format) {
    // Room for the longer of the two results: MeteorStorm\meteor3.str is 23 characters plus the
    // closing zero. As snprintf is told the size, a longer pattern would be cut short and not
    // written past the end, but the cut name would then be looked for as a file. A new pattern has
    // to give at most 63 characters.
    char name[64];
    // The pattern must hold exactly one %d, for the one int passed. The remainder is 0, 1 or 2,
    // and the added 1 matches the numbers in the file names: a draw of 7 leaves 1 and so gives
    // variant 2, Pneuma2.str. Each call uses up a number from ClientRand, which the animated
    // emitter draws from as well, so an extra call here shifts the numbers that later callers get.
    std::snprintf(name, sizeof name, format, 1 + ClientRand() % 3);
    // Returning std::string copies the text out before the local buffer ends; a plain pointer to
    // it would be dangling in the caller.
    return name;
}

}  // namespace

// Tries three sources in turn: the switch for ids with a case of their own, the numbered test
// range, then the fixed table. The result is a value and not a reference, since some names are
// built in local buffers. This is more than a lookup: for 141 and 1163 two calls with the same
// arguments can give different files. Ids from 1861 up have no source here; they run past the last
// row and come back empty, and GetStrFileName turns to the hat scripts for them.
std::string EffectStrFileName(int32_t effectId, const std::string& mapFileName) {
    switch (effectId) {
    case kPneumaEffectId:
        return WithVariant("Pneuma%d.str");
    case kMeteorStormEffectId:
        return WithVariant("MeteorStorm\\meteor%d.str");
    // The one case that uses mapFileName. SetStrFileName stores a new name and runs Init, which
    // gives the old particle back, takes a new one and arrives here with the stored text. On an
    // effect with another id the same call also starts the effect again, but the stored name does
    // not change which file this function picks.
    case kMapStrEffectId:
        // Handed on as it is, even when empty. The caller treats an empty map name like an id
        // without a file and loads nothing.
        return mapFileName;
    case kReverberationEffectId:
        // The mode is asked when the name is made, that is, when the effect starts. Changing it
        // during play leaves the loaded file alone until Init runs again. The two paths differ
        // only in the leading mineffect folder, so a renamed file has to be changed in both.
        return IsMinEffectMode()
                   ? "mineffect\\new_reverberation\\new_reverberation_hit\\new_reverberation_hit.str"
                   : "new_reverberation\\new_reverberation_hit\\new_reverberation_hit.str";
    // Each case above returns, so only ids without a case go on to the range test and the table.
    default:
        break;
    }
    // Both ends count. The table's nearest rows are 1243 and 1254, so no listed id is caught here.
    // The test also holds the number worked out below between 0 and 9.
    if (effectId >= kFirstTestEffectId && effectId <= kLastTestEffectId) {
        // The finished path takes 21 characters and the closing zero, so ten bytes are left over.
        // A longer folder name has to be weighed against this size, as snprintf would cut the path
        // without a word.
        char name[32];
        const int number = effectId - kFirstTestEffectId;
        // The same number names both the folder and the file, padded to two digits: 1244 gives
        // test_effect\00\00.str, 1247 gives test_effect\03\03.str, and 1253 ends the series at 09.
        // Without the padding 1247 would ask for 3\3.str, a different path.
        std::snprintf(name, sizeof name, "test_effect\\%02d\\%02d.str", number, number);
        return name;
    }
    // Finds the first row whose id is not below the one asked for. That row need not be a match:
    // 999 finds its own row, 1000 stops at 1001, 100 stops at the first row, 204, and 1617 runs
    // off the end. The lambda takes a row and a bare id, in the order lower_bound passes them, so
    // no dummy row has to be built for the search.
    const auto* entry = std::lower_bound(std::begin(kStrFiles), std::end(kStrFiles), effectId,
                                         [](const StrFileEntry& e, int32_t id) { return e.id < id; });
    // The end test has to come first: end points past the last row and must not be read, and &&
    // then skips the id comparison. A neighbouring row fails that comparison, so 1000, which
    // arrived at row 1001, gets the empty string and not the wrong file. The two arms, a const
    // char* and a std::string, meet as std::string. The empty string is the caller's only sign
    // that there is no file.
    return entry != std::end(kStrFiles) && entry->id == effectId ? entry->name : std::string();
}

// The last step of Init: by then the particle has its owner, loop flags and corners, and
// m_strParticle points to it. The choice follows the id passed in, not m_effectId, though Init
// passes that very member. As the method is virtual, a derived effect can choose its file
// differently and keep the rest of Init. When neither branch below loads a file, nothing is
// returned or reported to the caller.
void CEZ2STREffect::GetStrFileName(CEZ2STRParticle* particle, int32_t effectId) {
    // Init returns early when it gets no particle, so this matters for direct calls to the public
    // method. Standing before the name is made, it also keeps a null particle from using up a
    // random draw.
    if (!particle) return;
    // Asked once and kept, because for 141 and 1163 a second call could draw another variant, and
    // the name tested would not be the name loaded. m_strFileName is passed for every id but
    // counts only for the map effect; it starts as kDefaultMapStrFile, so that effect has a file
    // to play before a name is set.
    const std::string name = EffectStrFileName(effectId, m_strFileName);
    // With an empty name Load is not called and the particle stays as Init left it. This is the
    // way of ids without a row, such as 1065, and of the script hats, whose turn comes next.
    if (!name.empty()) particle->Load(name);
    // The hats of the scripts' table are named by the scripts alone.
    if (effectId >= kHatScriptIndexBase) {
        // The index counts from 0: id 1861 asks for hat 0 and id 1900 for hat 39, with no upper
        // limit. Init takes its shrink settings by the same offset through HatIndex, so the two
        // must agree, or a hat would show one index's picture with another's settings. The table
        // ends at 1616, so the Load above was skipped for these ids; a row added at 1861 or higher
        // would be loaded first and the hat's file after it, into the same particle.
        const std::string hat = HatScriptName(effectId - kHatScriptIndexBase);
        // An empty name means the scripts gave none for this index. The particle is then left
        // without a file, and no default hat takes its place.
        if (!hat.empty()) particle->Load(hat);
    }
}
