// The engine mechanism, one position of its cycle per render: the clock is the frame number,
// 0 to 17, and each frame turns the crank a further 20 degrees.
#version 3.7;

global_settings { assumed_gamma 1.0 max_trace_level 6 }

#include "materials.inc"

#declare CrankRadius = 1.0;
#declare RodLength = 3.0;
#declare CrankAngle = clock * 20;

#include "gear.inc"
#include "crankshaft.inc"
#include "rod.inc"
#include "drum.inc"

background { rgb 0 }

// The frames are portrait views of the whole mechanism. Declaring IconView = 1 frames the
// crank and the drum, square, for the program's icon.
#ifndef (IconView) #declare IconView = 0; #end

#if (IconView)
  camera {
    perspective
    location <2.5, 2.0, -13.0>
    look_at <0, -2.05, 0>
    right x * image_width / image_height
    angle 44
  }
#else
  camera {
    perspective
    location <8.0, 4.6, -10.8>
    look_at <0.2, -1.08, 0.6>
    right x * image_width / image_height
    angle 36.5
  }
#end

// Key light up front on the left, soft-edged; a weaker fill from the right; a rim light from
// behind to set the edges off the black; a low light into the drum's open end.
light_source {
  <-9, 13, -13> rgb 1.0
  area_light x * 3, y * 3, 4, 4 adaptive 1 circular orient
}
light_source { <14, 3, -8> rgb 0.35 }
light_source { <4, 12, 14> rgb 0.70 }
light_source { <1.5, -5.5, -6> rgb 0.30 shadowless }

// Crank pin before the turn is on +y; turning clockwise as seen from the camera side.
#declare PinX = CrankRadius * sin(radians(CrankAngle));
#declare PinY = CrankRadius * cos(radians(CrankAngle));
#declare RodTilt = degrees(asin(PinX / RodLength));

object { Crankshaft rotate z * -CrankAngle }
union {
  object { ConnectingRod }
  object { RodNut }
  rotate z * RodTilt
  translate <PinX, PinY, 0>
}

// Gears: a green driver on the drum axis turning with the crank, and three orange gears in
// mesh with it. With 24 and 12 teeth the orange gears turn twice per crank turn, so frame 17
// leads on to frame 0 like any other step.
#declare DrumY = -4.95;
#declare GearModule = 0.10;
#declare DriverTeeth = 24;
#declare IdlerTeeth = 12;
#declare GearGap = (DriverTeeth + IdlerTeeth) * GearModule / 2;
#declare DriverPitch = 360 / DriverTeeth;
#declare IdlerPitch = 360 / IdlerTeeth;

union {
  object { Drum }
  object { SpurGear(DriverTeeth, GearModule, -0.95, -0.63, 0.18, 6, 0.22)
           rotate z * -CrankAngle texture { GreenPart } }
  cylinder { z * -1.12, z * 2.4, 0.16 texture { DarkSteel } }
  #for (I, 0, 2)
    #local Dir = 90 + I * 120;
    // Tooth phases add up to half a pitch along the line of centres: tooth meets gap.
    #local Phase = Dir + 180 + IdlerPitch * ((Dir - 90) / DriverPitch - 0.5);
    #local Turn = CrankAngle * DriverTeeth / IdlerTeeth + Phase;
    union {
      object { SpurGear(IdlerTeeth, GearModule, -0.90, -0.58, 0.11, 0, 0) rotate z * (Turn - 90) texture { OrangePart } }
      cylinder { z * -0.98, z * 2.4, 0.10 texture { GreyPart } }
      translate <GearGap * cos(radians(Dir)), GearGap * sin(radians(Dir)), 0>
    }
  #end
  translate y * DrumY
}
