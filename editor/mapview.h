// The whole level drawn once on the 640x400 page, conversions between map and
// page coordinates, hit tests and thing dragging.
#pragma once
#include <cstdint>

int16_t newx(int16_t x);
int16_t newy(int16_t y);
int16_t wadx(int16_t px);
int16_t wady(int16_t py);
void drawmap();
void showthings();
int findthing(int px, int py);
int findvertex(int px, int py);
void movething(int index);
