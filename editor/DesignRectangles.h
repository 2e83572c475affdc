#pragma once

#include "editor/DesignGrid.h"

/**
    Where the editor's controls sit on each panel's design grid, in design pixels. The editor's
    resized() functions place the controls from these, and the artwork tool paints the faces,
    grooves and fields under the controls from the same names, so the two cannot drift apart.
*/
namespace Halvoren::DesignRectangles
{
namespace Header
{
constexpr DesignGrid grid { 630.0f, 60.0f };

constexpr DesignRectangle presets     { 53.0f, 8.0f, 304.0f, 42.0f };
constexpr DesignRectangle softClip    { 505.0f, 15.0f, 21.0f, 10.0f };
constexpr DesignRectangle preAmp      { 506.0f, 29.0f, 20.0f, 20.0f };
constexpr DesignRectangle inputLevel  { 404.0f, 18.0f, 90.0f, 10.0f };
constexpr DesignRectangle outputLevel { 404.0f, 37.0f, 90.0f, 10.0f };
constexpr DesignRectangle pan         { 578.0f, 18.0f, 31.0f, 31.0f };
constexpr DesignRectangle mix         { 539.0f, 19.0f, 31.0f, 31.0f };
} // namespace Header

namespace Decimation
{
constexpr DesignGrid grid { 410.0f, 360.0f };

constexpr DesignRectangle decimator    { 152.0f, 82.0f, 116.0f, 115.0f };
constexpr DesignRectangle amountA      { 102.0f, 212.0f, 41.0f, 41.0f };
constexpr DesignRectangle amountB      { 278.0f, 212.0f, 41.0f, 41.0f };
constexpr DesignRectangle modeBox      { 296.0f, 32.5f, 80.0f, 27.0f };
constexpr DesignRectangle jitter       { 38.0f, 111.0f, 60.0f, 59.0f };
constexpr DesignRectangle dither       { 311.0f, 111.0f, 60.0f, 59.0f };
constexpr DesignRectangle bitReduction { 148.0f, 292.0f, 50.0f, 50.0f };
constexpr DesignRectangle dc           { 132.0f, 278.0f, 25.0f, 25.0f };
constexpr DesignRectangle crunch       { 220.0f, 292.0f, 50.0f, 50.0f };
constexpr DesignRectangle bypass       { 130.0f, 10.0f, 30.0f, 30.0f };
constexpr DesignRectangle leftArrow    { 275.0f, 37.25f, 16.0f, 16.0f };
constexpr DesignRectangle rightArrow   { 380.0f, 37.25f, 16.0f, 16.0f };

/** The mode box is reduced by these fractions of the panel's width and height. */
constexpr float modeBoxReductionX = 0.019512195f;
constexpr float modeBoxReductionY = 0.0075f;
} // namespace Decimation

namespace Formant
{
constexpr DesignGrid grid { 225.0f, 270.0f };

constexpr DesignRectangle modeBox    { 32.0f, 45.0f, 42.0f, 22.0f };
constexpr DesignRectangle morph      { 69.0f, 106.0f, 90.0f, 90.0f };
constexpr DesignRectangle amountA    { 29.0f, 212.0f, 40.0f, 40.0f };
constexpr DesignRectangle amountB    { 157.0f, 212.0f, 40.0f, 40.0f };
constexpr DesignRectangle resonance  { 164.5f, 41.0f, 46.0f, 46.0f };
constexpr DesignRectangle bypass     { 0.0f, 0.0f, 30.0f, 30.0f };
constexpr DesignRectangle leftArrow  { 12.0f, 45.0f, 16.0f, 16.0f };
constexpr DesignRectangle rightArrow { 78.0f, 45.0f, 16.0f, 16.0f };
} // namespace Formant

namespace Filter
{
constexpr DesignGrid grid { 225.0f, 270.0f };

constexpr DesignRectangle modeButton { 32.0f, 43.0f, 42.0f, 22.0f };
constexpr DesignRectangle cutoff     { 69.0f, 106.0f, 90.0f, 90.0f };
constexpr DesignRectangle amountA    { 29.0f, 214.0f, 40.0f, 40.0f };
constexpr DesignRectangle amountB    { 157.0f, 214.0f, 40.0f, 40.0f };
constexpr DesignRectangle resonance  { 164.0f, 43.0f, 46.0f, 46.0f };
constexpr DesignRectangle bypass     { 0.0f, 0.0f, 30.0f, 30.0f };

/** The mode button is reduced by these fractions of the panel's width and height. */
constexpr float modeButtonReductionX = 0.028f;
constexpr float modeButtonReductionY = 0.012222222f;
} // namespace Filter

/** The modulation panel's own controls, as fractions of the panel's width and height (not on a
    design grid). The arrows are square, their height taken from the width. */
namespace Modulation
{
constexpr DesignRectangle sourceBox  { 0.3f, 0.025f, 0.4f, 0.1f };
constexpr DesignRectangle leftArrow  { 0.2f, 0.025f, 0.075f, 0.075f };
constexpr DesignRectangle rightArrow { 0.725f, 0.025f, 0.075f, 0.075f };
} // namespace Modulation

/** The grid the modulation sub-panels (ADSR, LFO, follower) share. */
constexpr DesignGrid subPanelGrid { 410.0f, 360.0f };

namespace Adsr
{
constexpr DesignRectangle attack    { 58.0f, 116.0f, 26.0f, 184.0f };
constexpr DesignRectangle decay     { 102.0f, 116.0f, 26.0f, 184.0f };
constexpr DesignRectangle sustain   { 145.0f, 116.0f, 26.0f, 184.0f };
constexpr DesignRectangle release   { 186.0f, 116.0f, 26.0f, 184.0f };
constexpr DesignRectangle threshold { 258.0f, 132.0f, 98.0f, 100.0f };
constexpr DesignRectangle sidechain { 230.0f, 250.0f, 164.0f, 58.0f };
} // namespace Adsr

namespace Lfo
{
constexpr DesignRectangle rate       { 142.0f, 96.0f, 128.0f, 128.0f };
constexpr DesignRectangle lock       { 92.0f, 302.0f, 128.0f, 46.0f };
constexpr DesignRectangle triple     { 228.0f, 302.0f, 46.0f, 46.0f };
constexpr DesignRectangle dotted     { 276.0f, 302.0f, 46.0f, 46.0f };
constexpr DesignRectangle waveBox    { 142.0f, 240.0f, 124.0f, 40.0f };
constexpr DesignRectangle leftArrow  { 102.0f, 244.0f, 28.0f, 28.0f };
constexpr DesignRectangle rightArrow { 270.0f, 244.0f, 28.0f, 28.0f };
} // namespace Lfo

namespace Follower
{
constexpr DesignRectangle sidechain { 122.0f, 286.0f, 164.0f, 58.0f };
constexpr DesignRectangle gain      { 138.0f, 94.0f, 128.0f, 132.0f };
constexpr DesignRectangle rise      { 50.0f, 202.0f, 72.0f, 72.0f };
constexpr DesignRectangle fall      { 286.0f, 202.0f, 72.0f, 72.0f };
} // namespace Follower
} // namespace Halvoren::DesignRectangles
