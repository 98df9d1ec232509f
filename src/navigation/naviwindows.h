#pragma once
// What the route guidance asks of the navigation window (203): shown, made,
// laid out again, refilled, closed. Each does nothing while the window it
// needs is not there.
class UIWindow;

UIWindow* NaviWindow();
// After a search: the open window takes the new results, a closed one is
// made; then it comes to the top.
void NaviWindowShowResults();
// The open window refills its result list.
void NaviWindowFillResults();
void NaviWindowInvalidate();
// The open window lays itself out again for the guidance state.
void NaviWindowUpdateLayout();
// A target was selected from outside: the window is made or fades in again
// and shows its search page.
void NaviWindowShowTarget();
UIWindow* NaviWindowMake();
void NaviWindowDelete();
// The world map window, when it is open, copies the navigation's target map,
// search results or route into its marks.
void NaviWorldMapShowTarget();
void NaviWorldMapShowResults();
void NaviWorldMapShowRoute();
// The world map's own search controls give way to a full navigation window.
void NaviWorldMapPlaceSearch();
