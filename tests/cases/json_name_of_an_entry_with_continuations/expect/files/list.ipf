.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  list
:h1.list
:p.
:lines align=left.
:font facename=Courier size=10x10.
The Club BBS - all files

:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Tools
:p.Group: Tools
:p.1 Areas
:sl compact.
:li.   Tools
:esl.
:h2.Tools
:p.
:hp2. Group&colon. Tools,  Name&colon. Tools:ehp2.
:i1.Tools  {Tools}
:lines align=left.
:font facename=Courier size=10x10.
==== Area&colon. Tools
Handy tools

:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.TOOL1.ZIP     12345 03-15-95 
:dd.Disk tool <script>alert("x")</script> that does 'quoted' &amp. "double" things
:dt.CAFE.ZIP       2048 07-04-96 
:dd.Caf‚ menu for the s„ge BBS
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Games
:esl.
:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
==== Area&colon. Games
Just games

:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.DOOM.ZIP    2400000 12-10-93  Doom shareware episode
:dd.
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

------ end
:elines.

:euserdoc.