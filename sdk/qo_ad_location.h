#pragma once
// QoAdLocation: the placement numbers of ad requests. They are plain static fields rather than constants so the
// game's design can renumber a placement at start-up. Every request the game makes passes None; the periodic
// interstitial of the back-ends uses kPeriodicInterstitialLocation, which has no field of its own.
class QoAdLocation {
public:
    static inline int None = 0;
    static inline int Home = 1;
    static inline int Level = 2;
    static inline int Skin = 3;
    static inline int Game = 4;
    static inline int Pause = 5;
    static inline int Over = 6;  // the end-of-level ad

    static constexpr int kPeriodicInterstitialLocation = 99999;
};
