# The plug-in's embedded artwork: every image the editor and the look-and-feel classes draw.
# Each entry is the image's name, which is also its file name under resources/ (plus ".png")
# and the name of its byte array in the generated table. Shared by Images.cmake (the header)
# and EmbedImages.cmake (the byte arrays), so both always agree on the set.

set(KESTRANI_IMAGE_NAMES
    # Backgrounds
    editorBackground_630x640
    modulationAdsrBackground_205x180
    modulationLfoBackground_205x180
    modulationFollowerBackground_205x180
    # Rotary pointers and the linear thumb
    rotaryPointer0_28x100
    rotaryPointer1_28x100
    rotaryPointer2_28x100
    rotaryPointer3_28x100
    rotaryPointer4_28x100
    linearSliderThumb_21x21
    # Button faces, by button style
    saveButton_41x41
    saveButtonOver_41x41
    saveButtonDown_41x41
    arrowDownButton_42x24
    arrowDownButtonOver_42x24
    arrowUpButton_42x24
    arrowUpButtonOver_42x24
    logoButtonOff_63x63
    logoButtonOn_63x63
    logoButtonOver_63x63
    logoButtonDown_63x63
    bypassButtonOff_45x45
    bypassButtonOffDown_45x45
    bypassButtonOn_45x45
    bypassButtonOnDown_45x45
    dcButtonOff_45x45
    dcButtonOffActive_45x45
    dcButtonOn_45x45
    dcButtonOnActive_45x45
    leftArrow_16x16
    leftArrowOver_16x16
    leftArrowDown_16x16
    rightArrow_16x16
    rightArrowOver_16x16
    rightArrowDown_16x16
    buttonStyle8_16x16
    buttonStyle8Over_16x16
    buttonStyle8Down_16x16
    buttonStyle9_16x16
    buttonStyle9Over_16x16
    buttonStyle9Down_16x16
    filterModeOff_28x18
    filterModeOffOver_28x18
    filterModeOffDown_28x18
    filterModeOn_28x18
    filterModeOnOver_28x18
    filterModeOnDown_28x18
    followerSidechainOff_87x30
    followerSidechainOffActive_87x30
    followerSidechainOn_87x30
    followerSidechainOnOver_87x30
    followerSidechainOnDown_87x30
    softClipOff_25x14
    softClipOffOver_25x14
    softClipOn_25x14
    softClipOnOver_25x14
    lfoLockOff_71x27
    lfoLockOffOver_71x27
    lfoLockOffDown_71x27
    lfoLockOn_71x27
    lfoLockOnOver_71x27
    lfoLockOnDown_71x27
    lfoTripletOff_27x27
    lfoTripletOffOver_27x27
    lfoTripletOffDown_27x27
    lfoTripletOn_27x27
    lfoTripletOnOver_27x27
    lfoTripletOnDown_27x27
    lfoDottedOff_27x27
    lfoDottedOffOver_27x27
    lfoDottedDown_27x27
    lfoDottedOn_27x27
    lfoDottedOnOver_27x27
    adsrSidechainOff_87x30
    adsrSidechainOffOver_87x30
    adsrSidechainOffDown_87x30
    adsrSidechainOn_87x30
    adsrSidechainOnOver_87x30
    adsrSidechainOnDown_87x30)
