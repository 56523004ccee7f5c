// The record editors opened from the map.
#pragma once

void objinfo(int index, int px, int py);         // thing editor
void getsidedef(int index, int right, int left); // linedef editor
void showldefdata(int index);
void sidedefdata(int index); // sidedef editor
void showwalltext(int above, int norml, int below);
void sectordata(int index); // sector editor
void showsdata(int ceilh, int floorh, int light, int special, int trigger);
